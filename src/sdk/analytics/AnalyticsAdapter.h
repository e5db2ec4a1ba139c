#pragma once
// Where analytics events go: one adapter per back end. SendEvent takes a key and exactly the values
// its parameter types say, in order.
#include <memory>
#include <type_traits>
#include <vector>

#include "sdk/analytics/EventKey.h"
#include "sdk/analytics/EventKeyFilter.h"

namespace Mabble {

class AnalyticsAdapter {
  public:
    virtual ~AnalyticsAdapter() = default;

    // True when the event was forwarded somewhere.
    virtual bool _SendEvent(const IEventKey& eventKey, const std::vector<EventValue>& parameters) = 0;
    // Starts the adapter's service with the player's consent (the analytics manager's Activate).
    virtual void Activate(bool /*isConsented*/) {}

    template <class... T>
    bool SendEvent(const EventKey<T...>& key, std::type_identity_t<T>... values) {
        return _SendEvent(key, std::vector<EventValue>{EventValue(std::move(values))...});
    }
};

// An adapter that forwards an event when any of its filters passes it.
class FilteredAnalyticsAdapter : public AnalyticsAdapter {
  public:
    bool _SendEvent(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override {
        for (const auto& f : filters)
            if (f->IsTargetEventKey(eventKey)) {
                Send(eventKey, parameters);
                return true;
            }
        return false;
    }
    virtual void Send(const IEventKey& eventKey, const std::vector<EventValue>& parameters) = 0;

    std::vector<EventKeyFilterPtr> filters;
};

}  // namespace Mabble
