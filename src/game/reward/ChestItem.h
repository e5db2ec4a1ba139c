#pragma once
// One chest of the chest room as the player taps it: a touch area over its 3D chest, the coins it
// held ("+30") and what rose out of it.
#include <functional>

#include "game/reward/Chest.h"
#include "game/skin/GroupType.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/TextParts.h"

class GetCoinEffect;

class ChestItem : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(ChestItem)
    using TapAction = std::function<void(ChestItem*)>;

    void Fields(platform::FieldVisitor& v) override;
    void Prepare(TapAction onTap, Chest* model);
    void OnClick() override;
    // Opens with coins (pending in the wallet until the room is left).
    void OpenChest(int amount, float duration);
    // Opens with a skin, whose copy rises out of the chest.
    void OpenChest(GroupType type, const platform::Asset<platform::Template>& skin, float duration);

    bool Opened() const { return opened; }
    Chest* ChestModel() const { return chest.get(); }
    platform::SceneObject* RisenPrize() const { return risen.get(); }

    platform::Ref<Vornik::TextParts> coinAmountText;
    platform::Ref<GetCoinEffect> coinEffect;
    platform::Asset<platform::Template> coinModel;  // the gold coin that rises out of an opened chest

  private:
    platform::Routine Rise(platform::SceneObject* prize, float height);
    bool opened = false;
    TapAction onTap;
    platform::Ref<Chest> chest;
    platform::Ref<platform::SceneObject> risen;
};
