/*
 * Fills one advert slot. Play takes the next game from the manager, sets the title and the button
 * and starts the video; the video player's callback then reports the impression, and a tap reports
 * the click. Both callbacks hold their own copy of the setting, so they report the advert they
 * were made for even after a later Play has replaced the current one. In the editor, links are
 * logged but not requested or opened, and no analytics events are sent.
 */
#include "sdk/device/CrossPromotionAdPlayer.h"

#include <chrono>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "platform/services/Http.h"
#include "platform/services/WorkerThread.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/DefaultEventKeys.h"
#include "sdk/device/CrossPromotionAdManager.h"

namespace Mabble {

PLATFORM_COMPONENT(CrossPromotionAdPlayer)

void SendCrossPromotionPing(const std::string& url) {
    // One worker for the process: pings are few, none may hold up a frame, and a failed one only
    // says so in the log.
    static platform::WorkerThread worker;
    // The job outlives this call, so the url is copied. The stop flag can be held by reference
    // because it comes from the static worker that runs the job.
    worker.Post([url, &stop = worker.StopFlag()] {
        auto response = platform::Http::Get(url, std::chrono::seconds(20), &stop);
        if (!response.error.empty())
            platform::Log::Warning("Error While Sending: " + response.error);
        else
            platform::Log::Info("Received: " + response.body);
    });
}

void CrossPromotionAdPlayer::Fields(platform::FieldVisitor& v) {
    v("crossPromotionAdButton", crossPromotionAdButton);
    v("uiVideoPlayer", uiVideoPlayer);
    v("adTitle", adTitle);
    v("canvasGroup", canvasGroup);
    v("playOnStart", playOnStart);
}

void CrossPromotionAdPlayer::OnStart() {
    if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
    // The canvas group is optional; without one, Show and Hide do nothing and the slot stays as it
    // is.
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
}

void CrossPromotionAdPlayer::Hide() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    // Input goes off along with the alpha, so the invisible slot does not take taps meant for what
    // lies behind it.
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

void CrossPromotionAdPlayer::Play() {
    // Shown before an advert is chosen, so a slot hidden by an earlier Play that found nothing
    // comes back once there is one.
    Show();
    current = CrossPromotionAdManager::Instance().GetNextAvailableCrossPromotionAdSetting();
    if (!current) {
        platform::Log::Warning("no cross-promotion-ad available");
        Hide();
        return;
    }
    // A copy for the callbacks below, since the next Play overwrites the member.
    const CrossPromotionAdSetting setting = *current;
    if (adTitle) adTitle->text = setting.AppTitleText;
    if (crossPromotionAdButton) {
        // Without this, a second Play would leave the earlier advert's handler on the button and
        // one tap would open both links. An advert with no click link leaves the button without a
        // handler.
        crossPromotionAdButton->onClick.Clear();
        if (!setting.ClickLink().empty()) {
            // Built now, so the click link holds the advertising id as known at Play; an id that
            // arrives later is not in it.
            std::string link = CrossPromotionAdManager::Instance().WithParameters(setting.ClickLink());
            crossPromotionAdButton->onClick.Add([this, setting, link] { OnClick(setting, link); });
        }
    }
    // The impression is reported from the callback, not from Play itself, so a slot without a
    // video player reports none.
    if (uiVideoPlayer) uiVideoPlayer->Play(setting.VideoClip, [this, setting] { OnPlayStart(setting); });
}

void CrossPromotionAdPlayer::OnPlayStart(const CrossPromotionAdSetting& setting) {
    platform::Log::Infof("cross-promotion-ad for {0} shown", setting.AppTitleText);
    platform::Trace::Write("crosspromo", {{"action", "shown"}, {"app", setting.AppIdentifier}});
    // With no impression link the log and the trace are still written, but neither the ping nor
    // the analytics event is sent.
    if (setting.ImpressionLink().empty()) return;
    // Built when the video starts, so it can hold an advertising id that arrived after Play.
    std::string link = CrossPromotionAdManager::Instance().WithParameters(setting.ImpressionLink());
    if (platform::Application::IsEditor()) {
        platform::Log::Infof("skipped sending request for {0}", link);
        return;
    }
    SendCrossPromotionPing(link);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartCrossPromotionAdKey(), setting.AppIdentifier,
                                           setting.VideoClipName());
}

// Play adds this handler only for a non-empty click link, so the link needs no check here.
void CrossPromotionAdPlayer::OnClick(const CrossPromotionAdSetting& setting, const std::string& link) {
    platform::Log::Infof("cross-promotion-ad for {0} clicked", setting.AppTitleText);
    platform::Trace::Write("crosspromo", {{"action", "clicked"}, {"app", setting.AppIdentifier}});
    if (platform::Application::IsEditor()) {
        platform::Log::Infof("skipped sending request for {0}", link);
        return;
    }
    platform::OpenUrl(link);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickCrossPromotionAdKey(), setting.AppIdentifier,
                                           setting.VideoClipName());
}

}  // namespace Mabble
