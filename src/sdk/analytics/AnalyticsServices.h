#pragma once
// Starts the three outside analytics services with the player's consent, reconnects the attribution
// service after long pauses and turns its deferred deep-link answer into two user properties of the
// general analytics service (first-open time and campaign). One per game thread.
#include <chrono>
#include <map>
#include <string>

namespace Mabble {

class AnalyticsServices {
  public:
    static constexpr const char* DemoBundleId = "com.orvalia.demo";
    static constexpr const char* CampaignIdPropertyName = "campaign_id";
    static constexpr const char* FirstOpenTimePropertyName = "custom_first_open_time";
    static constexpr std::chrono::seconds IntervalToTreatAsPause{180};
    // The app-events service's demo app id (a build setting).
    static const char* const DemoFacebookAppId;

    static AnalyticsServices& Instance();
    static void ResetInstance();

    void InitTenjin(bool isConsented);
    void InitFirebaseAnalytics(bool isConsented);
    void InitFacebookAnalytics();
    void SetDeeplink();

    const std::string& UserId() const { return userId; }
    void SetUserId(const std::string& id);

    bool IsTenjinInited() const { return isTenjinInited; }
    bool IsFirebaseAnalyticsInited() const { return isFirebaseAnalyticsInited; }
    bool IsInited() const { return isTenjinInited && isFirebaseAnalyticsInited; }
    bool IsFacebookAnalyticsInited() const;

    static bool IsDemoBundleId();
    static bool IsDemoBundleId(const std::string& identifier);
    bool IsValidFacebookAnalyticsSettings() const;
    static bool IsValidFacebookAnalyticsSettings(const std::string& appId);

    // The application came back after `away`: a pause of 3 minutes or more starts a new session.
    void OnResume(std::chrono::seconds away);
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);

    // When the application started, in UTC, as "yyyyMMddHH".
    static std::string FirstOpenTime();

  private:
    void SetUserProperty(const std::string& name, const std::string& value);
    std::string userId;
    bool isTenjinInited = false;
    bool isFirebaseAnalyticsInited = false;
};

}  // namespace Mabble
