#pragma once
// The garage's contents: the coin counter, the skin pages, the random-unlock button, the movie
// button that pays coins for a rewarded video, and what each kind of page shows (the buttons on
// the ball pages, the chest keys on the Pin page, the lucky box on the Pin2 page).
#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/UiParts.h"

enum class GroupType : int;

namespace Vornik {
class CurrentCoinText;
}
class BoxUI;
class ChestKeyUI;
class GetCoinEffect;
class SkinGroupControl;
class UnlockRandomButton;

class GaragePanel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(GaragePanel)
    static constexpr int kCoinsPerMovie = 200;

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;

    void Prepare();
    void Show();
    void Hide();
    void UpdateUnlockCondition();
    void OnTapRandomUnlock();
    void OnTapMovie();
    void OnTapClose();

    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    int GetTotalUnlockedBallAmount() const;
    int GetTotalBallItemAmount() const;
    int GetTotalUnlockedItemAmount(GroupType group) const;
    int GetGroupItemAmount(GroupType group) const;

    platform::Ref<Vornik::CurrentCoinText> currentCoinText;
    platform::Ref<SkinGroupControl> skinGroupControl;
    platform::Ref<UnlockRandomButton> unlockRandomButton;
    platform::Ref<GetCoinEffect> coinEffect;
    platform::Ref<Vornik::ButtonParts> movieButton;
    platform::Ref<Vornik::ButtonParts> closeButton;
    platform::Ref<ChestKeyUI> chestKeyUI;  // the stored chest keys, on the Pin page
    platform::Ref<BoxUI> boxUI;            // the lucky box, on the Pin2 page

  private:
    void ShowButtons(bool shown);
    bool wired = false;
};
