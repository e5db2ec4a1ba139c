/*
 * Starts the attribution, general analytics and app-events services and keeps track of what has
 * been started. InitTenjin and InitFirebaseAnalytics each take effect once, and both must have run
 * before SetDeeplink asks for the deep link. The answer goes through DeferredDeeplinkCallback to
 * SetUserProperty. The flags and the remembered user id belong to one instance per thread.
 */
#include "sdk/analytics/AnalyticsServices.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsBackends.h"
#include "sdk/device/ApplicationStatusDetector.h"

#ifndef PINCUT_DEMO_APP_EVENTS_ID
// Applies only when the build has not defined the id itself.
#define PINCUT_DEMO_APP_EVENTS_ID "1234567890123456"
#endif

namespace Mabble {
namespace {

thread_local std::unique_ptr<AnalyticsServices> instance;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The value when the key is there and its text is not empty.
const std::string* IfNotEmpty(const std::map<std::string, std::string>& data, const std::string& key) {
    // The returned pointer refers into the caller's map, so it is valid only as long as that entry
    // is.
    auto it = data.find(key);
    return it == data.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

const char* const AnalyticsServices::DemoFacebookAppId = PINCUT_DEMO_APP_EVENTS_ID;

AnalyticsServices& AnalyticsServices::Instance() {
    if (!instance) instance = std::make_unique<AnalyticsServices>();
    return *instance;
}

void AnalyticsServices::ResetInstance() { instance.reset(); }

void AnalyticsServices::InitTenjin(bool isConsented) {
    // The first call's consent stands; later calls return here whatever they pass.
    if (isTenjinInited) return;
    isTenjinInited = true;
    auto& tenjin = platform::AttributionService::Instance();
    // The choice is given before Connect so that the connection is made under it.
    if (isConsented)
        tenjin.OptIn();
    else
        tenjin.OptOut();
    tenjin.Connect();
    // Without a current engine or a detector no resume handler is added, and long pauses then
    // cause no reconnect.
    if (platform::Engine::TryCurrent())
        if (auto* detector = ApplicationStatusDetector::Instance())
            detector->OnResume.Add([](std::chrono::seconds away) {
                // The handler looks up the thread's instance instead of capturing this, because
                // ResetInstance may destroy the object while the detector still holds the handler.
                if (instance) instance->OnResume(away);
            });
}

void AnalyticsServices::OnResume(std::chrono::seconds away) {
    // The limit is inclusive: 180 seconds away reconnects, 179 does not.
    if (away >= IntervalToTreatAsPause) platform::AttributionService::Instance().Connect();
}

void AnalyticsServices::InitFirebaseAnalytics(bool isConsented) {
    if (isFirebaseAnalyticsInited) return;
    isFirebaseAnalyticsInited = true;
    auto& firebase = platform::GeneralAnalyticsService::Instance();
    // A development build turns collection off whatever the consent, yet counts as started, so
    // SetDeeplink and SetUserProperty still go through.
    if (platform::Application::IsDevelopmentBuild()) {
        firebase.SetAnalyticsCollectionEnabled(false);
        return;
    }
    firebase.SetAnalyticsCollectionEnabled(isConsented);
    if (isConsented) firebase.CheckAndFixDependenciesAsync();
    // Hands over an id that SetUserId stored before the service was started.
    if (!userId.empty()) firebase.SetUserId(userId);
}

bool AnalyticsServices::IsFacebookAnalyticsInited() const {
    return platform::AppEventsService::Instance().IsInitialized();
}

void AnalyticsServices::InitFacebookAnalytics() {
    auto& facebook = platform::AppEventsService::Instance();
    if (!IsValidFacebookAnalyticsSettings() || facebook.IsInitialized()) return;
    facebook.Init([] { platform::AppEventsService::Instance().ActivateApp(); });
}

bool AnalyticsServices::IsDemoBundleId() { return IsDemoBundleId(platform::Application::Identifier()); }

bool AnalyticsServices::IsDemoBundleId(const std::string& identifier) {
    // The added dot admits DemoBundleId followed by ".lite" but not DemoBundleId followed by "2".
    return identifier == DemoBundleId || identifier.starts_with(std::string(DemoBundleId) + ".");
}

bool AnalyticsServices::IsValidFacebookAnalyticsSettings() const {
    const auto& ids = platform::AppEventsService::Instance().appIds;
    if (ids.size() >= 2) {
        platform::Log::Error("The app ids of the app-events settings must be single.");
        return false;
    }
    // With no id configured an empty string is passed on, so the static check logs and rejects it.
    return IsValidFacebookAnalyticsSettings(ids.empty() ? std::string() : ids.front());
}

bool AnalyticsServices::IsValidFacebookAnalyticsSettings(const std::string& appId) {
    if (appId.empty()) {
        platform::Log::Error("The app id of the app-events settings must not be empty.");
        return false;
    }
    if (appId == "0") {
        platform::Log::Error("The app id of the app-events settings must not be 0.");
        return false;
    }
    // The demo's app id is accepted only when the application's own identifier is the demo's or
    // lies below it.
    if (appId == DemoFacebookAppId && !IsDemoBundleId()) {
        platform::Log::Error("The app id of the app-events settings must not be the demo's id in a release build.");
        return false;
    }
    return true;
}

void AnalyticsServices::SetDeeplink() {
    if (IsInited()) {
        platform::AttributionService::Instance().GetDeeplink(
            [this](const std::map<std::string, std::string>& data) { DeferredDeeplinkCallback(data); });
        return;
    }
    // A development build may run without the services, so there the skipped request is not
    // logged.
    if (!platform::Application::IsDevelopmentBuild())
        platform::Log::Error("The attribution and general analytics services must be started before the deep link is read.");
}

void AnalyticsServices::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    const std::string* first = IfNotEmpty(data, "is_first_session");
    // A missing, empty or other value ends here, so no property is set outside a first session.
    if (!first || Lower(*first) != "true") return;
    SetUserProperty(FirstOpenTimePropertyName, FirstOpenTime());
    const std::string* network = IfNotEmpty(data, "ad_network");
    // An organic install has its first-open time recorded but no campaign.
    if (network && Lower(*network) == "organic") return;
    // Both sources fill the same property; the link is used only when the campaign id is missing
    // or empty.
    if (const std::string* campaign = IfNotEmpty(data, "campaign_id"))
        SetUserProperty(CampaignIdPropertyName, *campaign);
    else if (const std::string* url = IfNotEmpty(data, "deferred_deeplink_url"))
        SetUserProperty(CampaignIdPropertyName, *url);
}

std::string AnalyticsServices::FirstOpenTime() {
    // Subtracting the running time makes the answer independent of when it is asked: at 10:05 UTC,
    // 600 seconds after the start, it gives 09:55 and so hour 09. The cast is needed because a
    // floating-point duration does not convert implicitly to the clock's integer ticks.
    auto started = std::chrono::system_clock::now() -
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(platform::Application::SecondsSinceStart()));
    std::time_t t = std::chrono::system_clock::to_time_t(started);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H", &utc);
    return text;
}

void AnalyticsServices::SetUserId(const std::string& id) {
    // Stored before the check, so an id set too early is still delivered when
    // InitFirebaseAnalytics runs outside a development build.
    userId = id;
    if (isFirebaseAnalyticsInited)
        platform::GeneralAnalyticsService::Instance().SetUserId(id);
    else
        platform::Log::Error("The general analytics service must be started before a user id is set.");
    // This service gets the id whether or not the general one was started, but never an empty one.
    if (!id.empty()) platform::EngineAnalyticsService::Instance().SetUserId(id);
}

void AnalyticsServices::SetUserProperty(const std::string& name, const std::string& value) {
    // Unlike the user id, a property set too early is dropped, not kept for later.
    if (!isFirebaseAnalyticsInited) {
        platform::Log::Error("The general analytics service must be started before a user property is set.");
        return;
    }
    platform::GeneralAnalyticsService::Instance().SetUserProperty(name, value);
}

}  // namespace Mabble
