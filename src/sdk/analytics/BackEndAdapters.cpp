/*
 * Translates an event into the call that each analytics back end takes. The service adapters get
 * their filters from CreateDefault, or from a key list for TenjinAdapter, and their Send runs once
 * a filter has passed the event. The log adapter overrides _SendEvent itself and so needs no
 * filter. Activate on the Firebase, Tenjin and Facebook adapters delegates to AnalyticsServices,
 * which guards against a second start.
 */
#include "sdk/analytics/BackEndAdapters.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsBackends.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/DefaultEventKeys.h"

namespace Mabble {
namespace {

using General = platform::GeneralAnalyticsService;

// A bool becomes 1 or 0 and other types pass unchanged. The lambda states its return type because
// the branches would otherwise deduce different ones.
nlohmann::json ServiceValue(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) return v ? 1 : 0;
            else return v;
        },
        value);
}

}  // namespace

std::shared_ptr<FirebaseAnalyticsAdapter> FirebaseAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_shared<FirebaseAnalyticsAdapter>();
    adapter->filters.push_back(std::make_shared<AllFilter>());
    return adapter;
}

void FirebaseAnalyticsAdapter::Send(const IEventKey& key, const std::vector<EventValue>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // Pairing is by position and ends with the shorter list, so a value without a name is left
    // out.
    for (std::size_t i = 0; i < parameters.size() && i < key.ParameterNames().size(); ++i)
        params[key.ParameterNames()[i]] = ServiceValue(parameters[i]);
    General::Instance().LogEvent(key.EventName(), params);
}

void FirebaseAnalyticsAdapter::Activate(bool isConsented) {
    AnalyticsServices::Instance().InitFirebaseAnalytics(isConsented);
}

std::shared_ptr<TenjinAdapter> TenjinAdapter::CreateDefault() {
    auto adapter = std::make_shared<TenjinAdapter>();
    // Only these three event names pass by default; for other events _SendEvent returns false and
    // Send is not called.
    adapter->filters.push_back(std::make_shared<EventNameFilter>(std::set<std::string>{
        DefaultEventKeys::EventName::PostBestScore, General::EventUnlockAchievement,
        DefaultEventKeys::EventName::ClearStageFirst}));
    return adapter;
}

TenjinAdapter::TenjinAdapter(const std::vector<const IEventKey*>& keys) {
    // Repeated pointers collapse in the set, and the adapter takes no ownership of the keys.
    filters.push_back(std::make_shared<EventKeyListFilter>(std::set<const IEventKey*>(keys.begin(), keys.end())));
}

void TenjinAdapter::Send(const IEventKey& key, const std::vector<EventValue>& parameters) {
    auto& service = platform::AttributionService::Instance();
    // This service receives at most one value, the one at MainParamIndex. An event without values
    // needs its own branch, since at() would throw std::out_of_range on the empty list; it throws
    // likewise for an index past the end.
    if (parameters.empty())
        service.SendEvent(key.EventName());
    else
        service.SendEvent(key.EventName(), ToText(parameters.at(key.MainParamIndex())));
}

void TenjinAdapter::Activate(bool isConsented) { AnalyticsServices::Instance().InitTenjin(isConsented); }

// Events listed here are sent under the service's own names; Send leaves other names as they are.
// The map is built once, on the first call.
const std::map<std::string, std::string>& FacebookAnalyticsAdapter::EventNameMap() {
    static const std::map<std::string, std::string> map = {
        {DefaultEventKeys::EventName::ClearStageFirst, "fb_mobile_level_achieved"},
        {DefaultEventKeys::EventName::PostRateScore, "fb_mobile_rate"},
        {General::EventUnlockAchievement, "fb_mobile_achievement_unlocked"},
        {General::EventTutorialComplete, "fb_mobile_tutorial_completion"}};
    return map;
}

const std::map<std::string, std::string>& FacebookAnalyticsAdapter::ParameterNameMap() {
    // Two parameters share "fb_content_id", so in an event carrying both the later value would
    // replace the earlier one.
    static const std::map<std::string, std::string> map = {{General::ParameterLevelName, "fb_level"},
                                                           {DefaultEventKeys::ParameterName::SkinId, "fb_content_id"},
                                                           {General::ParameterAchievementId, "fb_content_id"},
                                                           {General::ParameterSuccess, "fb_success"}};
    return map;
}

const std::set<std::string>& FacebookAnalyticsAdapter::ParamToSum() {
    // Holds names as the event key spells them, because Send looks them up before any mapping.
    static const std::set<std::string> names = {General::ParameterScore};
    return names;
}

std::shared_ptr<FacebookAnalyticsAdapter> FacebookAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_shared<FacebookAnalyticsAdapter>();
    adapter->filters.push_back(std::make_shared<AllFilter>());
    return adapter;
}

void FacebookAnalyticsAdapter::Send(const IEventKey& key, const std::vector<EventValue>& parameters) {
    auto mapped = [](const std::map<std::string, std::string>& map, const std::string& name) {
        auto it = map.find(name);
        // The lambda returns a copy, so the result does not depend on the map or the argument
        // staying alive.
        return it == map.end() ? name : it->second;
    };
    std::string name = mapped(EventNameMap(), key.EventName());
    nlohmann::json params = nlohmann::json::object();
    std::optional<float> valueToSum;
    for (std::size_t i = 0; i < parameters.size() && i < key.ParameterNames().size(); ++i) {
        const std::string& raw = key.ParameterNames()[i];
        const EventValue& value = parameters[i];
        // The bool case is taken out first because the visit would write true or false instead of
        // 1 or 0.
        params[mapped(ParameterNameMap(), raw)] =
            std::holds_alternative<bool>(value) ? nlohmann::json(std::get<bool>(value) ? 1 : 0)
                                                : std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        // A matching number is sent twice, among the parameters and as the sum: a score of int32
        // 120 also gives valueToSum 120.0f. A value of another type leaves the sum unset, and a
        // second match would overwrite the first.
        if (ParamToSum().count(raw)) {
            if (auto* i32 = std::get_if<std::int32_t>(&value)) valueToSum = static_cast<float>(*i32);
            else if (auto* f = std::get_if<float>(&value)) valueToSum = *f;
            else if (auto* i64 = std::get_if<std::int64_t>(&value)) valueToSum = static_cast<float>(*i64);
        }
    }
    // Compares the mapped name, so it has to come after the lookup that turns PostRateScore into
    // "fb_mobile_rate".
    if (name == "fb_mobile_rate") params["fb_max_rating_value"] = 5;
    std::optional<nlohmann::json> passed;
    // An event without parameters passes an empty optional, not an empty JSON object.
    if (!params.empty()) passed = params;
    platform::AppEventsService::Instance().LogAppEvent(name, valueToSum, passed);
}

void FacebookAnalyticsAdapter::Activate(bool) { AnalyticsServices::Instance().InitFacebookAnalytics(); }

std::shared_ptr<EngineAnalyticsAdapter> EngineAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_shared<EngineAnalyticsAdapter>();
    adapter->filters.push_back(std::make_shared<AllFilter>());
    return adapter;
}

void EngineAnalyticsAdapter::Send(const IEventKey& key, const std::vector<EventValue>& parameters) {
    auto& service = platform::EngineAnalyticsService::Instance();
    // Events without values use the overload that takes only a name, so no empty object is sent.
    if (parameters.empty()) {
        service.CustomEvent(key.EventName());
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    for (std::size_t i = 0; i < parameters.size() && i < key.ParameterNames().size(); ++i)
        params[key.ParameterNames()[i]] = std::visit([](const auto& v) { return nlohmann::json(v); }, parameters[i]);
    service.CustomEvent(key.EventName(), params);
}

std::string LogAnalyticsAdapter::LogLine(const IEventKey& key, const std::vector<EventValue>& parameters) {
    std::string line = "AnalyticsEvent:" + key.EventName();
    // For an event "clear" with a parameter "stage" of 3 the line reads "AnalyticsEvent:clear,
    // stage=3".
    for (std::size_t i = 0; i < parameters.size() && i < key.ParameterNames().size(); ++i)
        line += ", " + key.ParameterNames()[i] + "=" + ToText(parameters[i]);
    return line;
}

bool LogAnalyticsAdapter::_SendEvent(const IEventKey& key, const std::vector<EventValue>& parameters) {
    platform::Log::Info(LogLine(key, parameters));
    // Counts as forwarded every time, so a manager holding this adapter reports true for every
    // event, even if the service adapters all filter it out.
    return true;
}

void LogAnalyticsAdapter::Activate(bool) { platform::Log::Info("Initizalize AnalyticsServices."); }

}  // namespace Mabble
