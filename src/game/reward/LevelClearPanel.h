#pragma once
// The level-clear screen: a short celebration, the payout of the level's coins (or, after a bonus
// level, the offer of five times as many for a rewarded video), a chest key when the level held
// one, then the way out: the next level behind the level-clear interstitial, the chest room once
// three keys are held, the lucky box room or the garage.
#include <functional>
#include <optional>

#include "framework/panel/Panel.h"
#include "framework/placement/BaseEffect.h"
#include "game/reward/KeyList.h"
#include "game/reward/PayOff.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/parts/ButtonParts.h"
#include "ui/text/CompleteText.h"

class LevelClearPanel : public Vornik::Panel {
  public:
    PLATFORM_COMPONENT_NAME(LevelClearPanel)
    // The claim pays five times the level's coins whatever the button passes.
    static constexpr int kClaimRate = PayOff::kClaimRate;
    static constexpr float kCelebration = 1.0f;
    static constexpr float kFade = 0.1f;

    void Fields(platform::FieldVisitor& v) override;
    // Binds the buttons.
    void OnCreate() override;
    // Shows every part, hides the ones the performance brings in later and starts it.
    void Activate() override;
    void Deactivate() override;

    // The lucky box room has just shown its video.
    void SkipInterstitial() { showInterstitial = false; }
    void ShowTransSkinButton();
    // A bonus stage was cleared: the payout is offered five-fold for a video.
    void SetShowClaimButton(bool show) { showClaimButton = show; }

    void OnTapNextButton();
    void OnTapNoThanksButton();
    void OnTapClaimButton(int rate);
    void OnTapTransSkin();
    void OnTapOpenBoxButton();

    // One level on for normal levels, at most to 998; bonus levels keep the number.
    void LevelUp();
    // The level-clear interstitial (when one may be shown), then AfterAds().
    void ShowAds();
    // The next level, or the chest room once three keys are held.
    void AfterAds();
    void LateAction(float duration, std::function<void()> action);

    bool ShowInterstitial() const { return showInterstitial; }
    bool ShowClaimButton() const { return showClaimButton; }

    platform::Ref<Vornik::ButtonParts> nextButton;
    platform::Ref<Vornik::ButtonParts> retryButton;
    platform::Ref<Vornik::ButtonParts> claimButton;
    platform::Ref<Vornik::ButtonParts> noThanksButton;
    // The invitation to the garage; the layout leaves it out until the garage is part of the game.
    platform::Ref<Vornik::ButtonParts> transSkinButton;
    // The lucky box offer; optional in the layout.
    platform::Ref<Vornik::ButtonParts> openBoxButton;
    platform::Ref<PayOff> payOff;
    platform::Ref<Vornik::CompleteText> completeText;
    platform::Ref<Vornik::BaseEffect> priseEffect;
    platform::Ref<KeyList> keyList;

  private:
    platform::Routine Performance();
    platform::Routine Late(float duration, std::function<void()> action);
    void ActivatePart(Vornik::UiParts* parts);
    void DeactivatePart(Vornik::UiParts* parts);
    void OfferWayOut();
    // The level index LevelUp moves to; none when it keeps the number.
    static std::optional<int> LevelUpTarget();
    // The payout (five-fold with a rate), stored in one write with where the level leads: the next
    // level and, with `withKey`, the level's chest key. A run that ends on this screen thus resumes
    // either before the level's end or after it, never at this level with its coins already paid.
    void PayOut(std::optional<int> rate = std::nullopt, bool withKey = false);
    // A tap that leaves the screen; later taps do nothing.
    bool Leave();
    static bool UsedRetry();

    bool showInterstitial = true;
    bool showClaimButton = false;
    bool leaving = false;
    bool claiming = false;
    platform::RoutineId performance;
};
