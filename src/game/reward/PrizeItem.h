#pragma once
// The chest room's grand prize above the chests: the pin skin turning in the room's set, or a coin
// picture when every pin skin of the first table is already won.
#include "game/skin/GroupType.h"
#include "game/skin/SkinTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class PrizeItem : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PrizeItem)
    void Fields(platform::FieldVisitor& v) override;
    void OnUpdate() override;
    // `set` is where the prize model stands in the room's set.
    void Activate(const SkinInfo* info, GroupType type, platform::Transform* set);

    platform::Ref<platform::ui::CanvasGroup> coinPrizeCanvasGroup;
    platform::SceneObject* Model() const { return model.get(); }

  private:
    platform::Ref<platform::SceneObject> model;
    float turn = 0.0f;
};
