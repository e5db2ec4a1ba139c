#pragma once
// The placeholder adverts the game draws itself where no ad network runs: a full-screen card over
// everything, on a canvas of its own that survives scene loads. An interstitial offers its close
// button after a short count-down; a rewarded video runs a progress bar and pays only when it
// reaches the end, though it can be closed before (no reward). A banner strip sits at the top or
// bottom edge on its own.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/ads/AdPosition.h"

namespace Mabble {

class DummyAds : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(DummyAds)
    enum class AdType { Interstitial = 0, Rewarded = 1 };

    platform::Ref<platform::ui::Text> label;
    platform::Ref<platform::ui::Text> countdown;
    platform::Ref<platform::ui::Button> closeButton;
    platform::Ref<platform::SceneObject> progressBar;
    platform::Ref<platform::ui::Image> progressFill;
    platform::Ref<platform::SceneObject> banner;
    float closeDelaySeconds = 3.0f;   // interstitial: until the close button appears
    float rewardedSeconds = 5.0f;     // rewarded: the length of the "video"
    void Fields(platform::FieldVisitor& v) override;

    void OnCreate() override;
    void OnDestroy() override;

    void Show(AdType type);
    void Hide();
    void Hide(AdType type);
    AdType type() const { return type_; }
    bool IsShown() const;
    void OnClickCloseButton();

    void ShowBanner(AdPosition position);
    void HideBanner();
    bool IsBannerShown() const;

    // Called when the rewarded video has played to its end.
    std::function<void()> onWatchedToEnd;
    // Where the close button goes (the ad manager's hide operations).
    std::function<void(AdType)> onClose;

    // Counted in OnUpdate rather than in a routine: an advert stays up across a scene load.
    void OnUpdate() override;

  private:
    void ShowCloseButton(bool shown);
    AdType type_ = AdType::Interstitial;
    float playedSeconds = 0.0f;
    bool playing = false;
    platform::Event<>::Id closeHandler = 0;
};

}  // namespace Mabble

template <>
struct platform::EnumNames<Mabble::DummyAds::AdType> {
    static inline const std::vector<std::pair<Mabble::DummyAds::AdType, const char*>> names{
        {Mabble::DummyAds::AdType::Interstitial, "Interstitial"}, {Mabble::DummyAds::AdType::Rewarded, "Rewarded"}};
};
