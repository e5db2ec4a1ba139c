#pragma once
// The outside analytics services the game reports to. Their vendors' clients do not run on a
// desktop, so each is a stand-in with the calls the game makes: it behaves as the service does
// towards the game (collection switch, opt in and out, initialisation) and hands every event it
// accepts to the device's analytics event log (AnalyticsEventLog), which may send it on to a
// collector. Each also records what it was asked (`calls`), for the tests. One set per game thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The general analytics service (events, user properties, user id).
class GeneralAnalyticsService {
  public:
    // The service's predefined names.
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* EventUnlockAchievement = "unlock_achievement";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* ParameterScore = "score";
    static constexpr const char* ParameterAchievementId = "achievement_id";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterQuantity = "quantity";

    static GeneralAnalyticsService& Instance();

    // Off: events are dropped, as the service drops them.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return collectionEnabled; }
    void CheckAndFixDependenciesAsync();
    void SetUserId(const std::string& id);
    void SetUserProperty(const std::string& name, const std::string& value);
    // params: name -> integer, floating value or text.
    void LogEvent(const std::string& name, const nlohmann::json& params);

    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }
    std::vector<nlohmann::json> calls;

  private:
    bool collectionEnabled = true;
    std::map<std::string, std::string> userProperties;
};

// The install-attribution service (sessions, a few key events, deferred deep links).
class AttributionService {
  public:
    using DeeplinkCallback = std::function<void(const std::map<std::string, std::string>&)>;
    static AttributionService& Instance();

    void OptIn();
    void OptOut();
    void Connect();
    void SendEvent(const std::string& name);
    void SendEvent(const std::string& name, const std::string& value);
    // Answers with what the service knows of the install: "is_first_session" and "ad_network"
    // (a desktop install is organic), unless a test set its own answer.
    void GetDeeplink(DeeplinkCallback callback);

    bool OptedIn() const { return optedIn; }
    int ConnectCount() const { return connects; }
    std::optional<std::map<std::string, std::string>> deeplinkAnswer;
    std::vector<nlohmann::json> calls;

  private:
    bool optedIn = false;
    int connects = 0;
    bool firstSession = false;
};

// The social network's app-events service.
class AppEventsService {
  public:
    static AppEventsService& Instance();

    // The app ids of the service's settings (the build's one by default).
    std::vector<std::string> appIds;
    bool IsInitialized() const { return initialized; }
    void Init(const std::function<void()>& completion);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const std::optional<nlohmann::json>& params);
    std::vector<nlohmann::json> calls;

  private:
    bool initialized = false;
};

// The engine vendor's own analytics.
class EngineAnalyticsService {
  public:
    static EngineAnalyticsService& Instance();
    void SetUserId(const std::string& id);
    void CustomEvent(const std::string& name);
    void CustomEvent(const std::string& name, const nlohmann::json& params);
    std::vector<nlohmann::json> calls;
};

// Forgets this thread's services (tests).
void ResetAnalyticsServices();

}  // namespace platform
