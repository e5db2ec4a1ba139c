#pragma once
// The chest room: nine chests in a 3D set, one key per chest opened. A chest's content is drawn when
// it opens, from odds that depend on how many chests this visit has opened; the grand prize (a locked
// pin skin of the first table, else 400 coins) is drawn at most once, and by the ninth chest at the
// latest. Out of keys with chests left, a video refills three; leaving stores no keys and banks the
// coins won.
#include <functional>
#include <random>

#include "game/reward/ChestGroup.h"
#include "game/reward/KeyList.h"
#include "game/reward/PrizeItem.h"
#include "game/skin/PreviewStudio.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/RawImageParts.h"

namespace Vornik {
class CurrentCoinText;
}

class ChestRoomWindow : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ChestRoomWindow)
    // The content of a chest: coins, or PrizeContent for the grand prize.
    struct ChestInfo {
        int coinAmount = 0;
    };
    static constexpr int PrizeContent = -1;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    void Activate();
    void Deactivate();
    const SkinInfo* GetPrizeInfo(GroupType& type);
    void OnTapChestItem(ChestItem* chest);
    void OnTapReviveChestKeyButton();
    void OnTapOkButton();
    void OnTapNoThanksButton();
    // The content of the chest opened after `count` others in this visit.
    int GetContents(int count);

    int UseKeyCount() const { return useKeyCount; }
    bool GotPrize() const { return getPrize; }
    const SkinInfo* CurrentPrizeInfo() const { return currentPrizeInfo; }

    platform::Ref<ChestGroup> chestGroup;
    platform::Ref<KeyList> keyList;
    platform::Ref<platform::ui::CanvasGroup> openPhaseCanvasGroup;
    platform::Ref<Vornik::ButtonParts> movieButton, okButton, noThanksButton;
    platform::Ref<PrizeItem> prizeItem;
    platform::Ref<Vornik::CurrentCoinText> currentCoinText;
    platform::Ref<Vornik::RawImageParts> roomView;  // shows the room's 3D set
    int prizeCoinAmount = 400;
    std::mt19937 random{7211u};

  private:
    void Leave();
    int Pick(std::initializer_list<int> values);
    const SkinInfo* currentPrizeInfo = nullptr;
    GroupType type = GroupType::Skin;
    int useKeyCount = 0;
    bool getPrize = false;
    bool leaving = false;
    PreviewStudio studio;
    platform::Ref<platform::SceneObject> chestSet, prizeSet;
};
