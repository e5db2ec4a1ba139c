/*
 * Runs the placeholder card and the banner strip. Show resets the clock and switches the card on,
 * then OnUpdate counts until the time is up. At the end an interstitial gets its close button and
 * a rewarded video calls onWatchedToEnd. The close button only reports through onClose, and hiding
 * the card is left to the caller. The banner has no part in this clock.
 */
#include "sdk/ads/DummyAds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Mabble {

PLATFORM_COMPONENT(DummyAds)

namespace {
const char* AdTypeName(DummyAds::AdType type) {
    return type == DummyAds::AdType::Interstitial ? "Interstitial" : "Rewarded";
}
// Accepts null, so a card lacking one of its parts still works.
void SetActive(platform::SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void DummyAds::Fields(platform::FieldVisitor& v) {
    v("label", label);
    v("countdown", countdown);
    v("closeButton", closeButton);
    v("progressBar", progressBar);
    v("progressFill", progressFill);
    v("banner", banner);
    v("closeDelaySeconds", closeDelaySeconds);
    v("rewardedSeconds", rewardedSeconds);
}

void DummyAds::OnCreate() {
    // The overlay outlives the scene: an advert may still be up when the next level loads.
    platform::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    root->gameObject()->SetDontDestroyOnLoad(true);
    // The handler is kept so that OnDestroy can remove it; it captures this object and must not
    // stay on a button that lives longer.
    if (closeButton) closeHandler = closeButton->onClick.Add([this] { OnClickCloseButton(); });
}

void DummyAds::OnDestroy() {
    if (closeButton && closeHandler) closeButton->onClick.Remove(closeHandler);
}

// A call while another advert is up takes over the card and starts the clock again from 0.
void DummyAds::Show(AdType type) {
    type_ = type;
    if (label) label->SetText(std::string("Dummy ") + AdTypeName(type) + " Ad");
    playedSeconds = 0.0f;
    playing = true;
    SetActive(progressBar.get(), type == AdType::Rewarded);
    if (progressFill) progressFill->SetFillAmount(0.0f);
    // A rewarded video can be left at any time; an interstitial only after its count-down.
    ShowCloseButton(type == AdType::Rewarded);
    gameObject()->SetActive(true);
    // Fills in the count-down text now instead of leaving the old one until the next frame.
    OnUpdate();
}

void DummyAds::ShowCloseButton(bool shown) {
    SetActive(closeButton ? closeButton->gameObject() : nullptr, shown);
}

void DummyAds::OnUpdate() {
    if (!playing) return;
    float length = type_ == AdType::Interstitial ? closeDelaySeconds : rewardedSeconds;
    float left = length - playedSeconds;
    if (left > 0.0f) {
        // Rounding up keeps "0" from appearing: with a length of 5 s, 0.2 s played leaves 4.8 and
        // shows "5", and 4.5 s played shows "1".
        int whole = static_cast<int>(std::ceil(left));
        if (countdown)
            countdown->SetText(type_ == AdType::Interstitial ? std::to_string(whole)
                                                             : "Reward in " + std::to_string(whole) + " s");
        // Time left above 0 with played time starting from 0 means the length is above 0 too, so
        // the division is sound.
        if (progressFill && type_ == AdType::Rewarded)
            progressFill->SetFillAmount(std::clamp(playedSeconds / length, 0.0f, 1.0f));
        // Unscaled time lets the advert run on while the game is paused through its time scale.
        playedSeconds += platform::Time::UnscaledDeltaTime();
        return;
    }
    // Cleared before the callback, so the end is reported once per Show. The callback comes last
    // because it may hide the card or start another advert.
    playing = false;
    if (countdown) countdown->SetText("");
    if (type_ == AdType::Interstitial) {
        ShowCloseButton(true);
        return;
    }
    if (progressFill) progressFill->SetFillAmount(1.0f);
    if (onWatchedToEnd) onWatchedToEnd();
}

void DummyAds::Hide() {
    playing = false;
    gameObject()->SetActive(false);
}

void DummyAds::Hide(AdType type) {
    // A delayed hide meant for one kind does not close a card that has since changed to the other.
    if (type_ == type) Hide();
}

bool DummyAds::IsShown() const { return gameObject()->activeSelf(); }

void DummyAds::OnClickCloseButton() {
    if (onClose) onClose(type_);
}

void DummyAds::ShowBanner(AdPosition position) {
    if (!banner) return;
    if (auto* rect = banner->GetComponent<platform::ui::RectTransform>()) {
        // For a top position the edge is 1, giving anchors (0,1) to (1,1) and pivot (0.5,1): a
        // strip across the full width, flush with the top. Bottom gives 0 and the rest 0.5; left
        // and right make no difference.
        float edge = IsTop(position) ? 1.0f : IsBottom(position) ? 0.0f : 0.5f;
        rect->SetAnchors(glm::vec2(0.0f, edge), glm::vec2(1.0f, edge));
        rect->SetPivot(glm::vec2(0.5f, edge));
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
    banner->SetActive(true);
}

void DummyAds::HideBanner() { SetActive(banner.get(), false); }

bool DummyAds::IsBannerShown() const { return banner && banner->activeSelf(); }

}  // namespace Mabble
