/*
 * Runs four analytics services in process: each call is noted in the service's own `calls` list,
 * and events also go to the data folder's event log. General events reach the log only while
 * collection is enabled, and attribution events only while opted in, apart from sessions. The
 * services are created together on a thread's first use and keep their state until they are reset
 * or the thread ends.
 */
#include "platform/services/AnalyticsBackends.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsEventLog.h"
#include "platform/storage/DataFolder.h"

#ifndef PINCUT_APP_EVENTS_APP_ID
#define PINCUT_APP_EVENTS_APP_ID ""
#endif

namespace platform {
namespace {

struct Services {
    GeneralAnalyticsService general;
    AttributionService attribution;
    AppEventsService appEvents;
    EngineAnalyticsService engine;
    Services() { appEvents.appIds = {PINCUT_APP_EVENTS_APP_ID}; }
};

// Each thread has its own set, so consent given or calls noted on one thread are not seen on
// another.
thread_local std::unique_ptr<Services> services;

Services& Current() {
    if (!services) services = std::make_unique<Services>();
    return *services;
}

// Checks no consent itself; callers decide that before they come here.
void Record(const char* service, const std::string& event, const nlohmann::json& params) {
    AnalyticsEventLog::ForDataFolder().Append(service, event, params);
}

// Marks the data folder the first time the attribution service connects from it.
constexpr const char* AttributionMarker = "analytics/attribution_session";

}  // namespace

GeneralAnalyticsService& GeneralAnalyticsService::Instance() { return Current().general; }
AttributionService& AttributionService::Instance() { return Current().attribution; }
AppEventsService& AppEventsService::Instance() { return Current().appEvents; }
EngineAnalyticsService& EngineAnalyticsService::Instance() { return Current().engine; }
// References obtained from Instance dangle after this. The next Instance call starts with new
// services, but the log and the attribution marker stay on disk.
void ResetAnalyticsServices() { services.reset(); }

void GeneralAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    // Affects later events only; `calls` goes on growing while collection is off.
    collectionEnabled = enabled;
    calls.push_back({{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void GeneralAnalyticsService::CheckAndFixDependenciesAsync() {
    calls.push_back({{"call", "CheckAndFixDependenciesAsync"}});
}

void GeneralAnalyticsService::SetUserId(const std::string& id) {
    // The id is noted in memory only and is not written to the event log here.
    calls.push_back({{"call", "SetUserId"}, {"id", id}});
}

void GeneralAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    // The value is kept even with collection off; only the log entry is held back.
    userProperties[name] = value;
    calls.push_back({{"call", "SetUserProperty"}, {"name", name}, {"value", value}});
    if (collectionEnabled) Record("general", "user_property", {{"name", name}, {"value", value}});
}

void GeneralAnalyticsService::LogEvent(const std::string& name, const nlohmann::json& params) {
    calls.push_back({{"call", "LogEvent"}, {"name", name}, {"params", params}});
    if (collectionEnabled) Record("general", name, params);
}

void AttributionService::OptIn() {
    optedIn = true;
    calls.push_back({{"call", "OptIn"}});
}

void AttributionService::OptOut() {
    optedIn = false;
    calls.push_back({{"call", "OptOut"}});
}

void AttributionService::Connect() {
    ++connects;
    calls.push_back({{"call", "Connect"}});
    if (connects == 1) {
        // Looked up on the first connect only. A second look would find the marker just written
        // and turn a true first session into false. After a reset the count starts again, but the
        // marker remains, so the answer is then false.
        firstSession = !DataFolder::Exists(AttributionMarker);
        if (firstSession) DataFolder::WriteFile(AttributionMarker, "1");
    }
    // An opted-out player is counted as a session only, without identifiers.
    Record("attribution", "session", {{"opted_in", optedIn}});
}

void AttributionService::SendEvent(const std::string& name) {
    // Noted before the consent check, so `calls` also shows events that were held back from the
    // log.
    calls.push_back({{"call", "SendEvent"}, {"name", name}});
    if (optedIn) Record("attribution", name, nlohmann::json::object());
}

void AttributionService::SendEvent(const std::string& name, const std::string& value) {
    calls.push_back({{"call", "SendEvent"}, {"name", name}, {"value", value}});
    if (optedIn) Record("attribution", name, {{"value", value}});
}

void AttributionService::GetDeeplink(DeeplinkCallback callback) {
    calls.push_back({{"call", "GetDeeplink"}});
    // A preset answer replaces the default map whole, not key by key. Connect settles
    // firstSession, so it has to run before this for the default answer to reflect the data
    // folder.
    auto answer = deeplinkAnswer.value_or(std::map<std::string, std::string>{
        {"is_first_session", firstSession ? "true" : "false"}, {"ad_network", "organic"}});
    if (callback) callback(answer);
}

void AppEventsService::Init(const std::function<void()>& completion) {
    calls.push_back({{"call", "Init"}});
    // Set before the callback, which runs before Init returns and may already rely on it.
    initialized = true;
    if (completion) completion();
}

void AppEventsService::ActivateApp() {
    calls.push_back({{"call", "ActivateApp"}});
    // Recorded whether or not Init has run.
    Record("app_events", "activate_app", nlohmann::json::object());
}

void AppEventsService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::optional<nlohmann::json>& params) {
    nlohmann::json call = {{"call", "LogAppEvent"}, {"name", name}};
    // Absent values become explicit nulls, so the noted call has both keys either way.
    call["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json();
    call["params"] = params ? *params : nlohmann::json();
    calls.push_back(call);
    // The log gets an empty object in place of null parameters. valueToSum stays in `calls` and is
    // not passed on.
    Record("app_events", name, call["params"].is_null() ? nlohmann::json::object() : call["params"]);
}

void EngineAnalyticsService::SetUserId(const std::string& id) {
    calls.push_back({{"call", "SetUserId"}, {"id", id}});
}

void EngineAnalyticsService::CustomEvent(const std::string& name) {
    calls.push_back({{"call", "CustomEvent"}, {"name", name}});
    // Logged with an empty object, so an event without parameters has the same shape as one with
    // them.
    Record("engine", name, nlohmann::json::object());
}

void EngineAnalyticsService::CustomEvent(const std::string& name, const nlohmann::json& params) {
    calls.push_back({{"call", "CustomEvent"}, {"name", name}, {"params", params}});
    Record("engine", name, params);
}

}  // namespace platform
