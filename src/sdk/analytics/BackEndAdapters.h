#pragma once
// The adapters of the outside analytics services and the log writer. Each converts the event to
// what its service takes; the services themselves are the platform's (platform/services).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsAdapter.h"

namespace Mabble {

// The general analytics service: one service parameter per value.
class FirebaseAnalyticsAdapter final : public FilteredAnalyticsAdapter {
  public:
    static std::shared_ptr<FirebaseAnalyticsAdapter> CreateDefault();
    void Send(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;
    void Activate(bool isConsented) override;
};

// The attribution service: a few key events, with the main parameter as their one value.
class TenjinAdapter final : public FilteredAnalyticsAdapter {
  public:
    // "post_best_score", the standard unlock-achievement event and "stage_first_end".
    static std::shared_ptr<TenjinAdapter> CreateDefault();
    TenjinAdapter() = default;
    // Forwards exactly these keys instead.
    explicit TenjinAdapter(const std::vector<const IEventKey*>& keys);
    void Send(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;
    void Activate(bool isConsented) override;
};

// The social network's app-events service, with its own standard names.
class FacebookAnalyticsAdapter final : public FilteredAnalyticsAdapter {
  public:
    static const std::map<std::string, std::string>& EventNameMap();
    static const std::map<std::string, std::string>& ParameterNameMap();
    static const std::set<std::string>& ParamToSum();

    static std::shared_ptr<FacebookAnalyticsAdapter> CreateDefault();
    void Send(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;
    void Activate(bool isConsented) override;
};

// The engine vendor's analytics: custom events with a name → value map.
class EngineAnalyticsAdapter final : public FilteredAnalyticsAdapter {
  public:
    static std::shared_ptr<EngineAnalyticsAdapter> CreateDefault();
    void Send(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;
};

// Writes "AnalyticsEvent:<name>, <param>=<value>, ..." to the game's log; takes every event.
class LogAnalyticsAdapter final : public AnalyticsAdapter {
  public:
    bool _SendEvent(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;
    void Activate(bool isConsented) override;
    static std::string LogLine(const IEventKey& eventKey, const std::vector<EventValue>& parameters);
};

}  // namespace Mabble
