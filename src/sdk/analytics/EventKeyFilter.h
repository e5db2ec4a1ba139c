#pragma once
// Which events an analytics adapter forwards. Filters are shared, immutable once built (AndFilter
// grows only while it is being put together), and combine with And and Not.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/EventKey.h"

namespace Mabble {

class EventKeyFilter {
  public:
    virtual ~EventKeyFilter() = default;
    virtual bool IsTargetEventKey(const IEventKey& eventKey) const = 0;
};
using EventKeyFilterPtr = std::shared_ptr<EventKeyFilter>;

class AllFilter final : public EventKeyFilter {
  public:
    bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

class ZeroArgFilter final : public EventKeyFilter {
  public:
    bool IsTargetEventKey(const IEventKey& k) const override { return k.ParameterCount() == 0; }
};

class OneArgFilter final : public EventKeyFilter {
  public:
    bool IsTargetEventKey(const IEventKey& k) const override { return k.ParameterCount() == 1; }
};

class EventNameFilter final : public EventKeyFilter {
  public:
    explicit EventNameFilter(std::set<std::string> names) : eventNames(std::move(names)) {}
    bool IsTargetEventKey(const IEventKey& k) const override { return eventNames.count(k.EventName()) > 0; }
    std::set<std::string> eventNames;
};

// Passes the very key objects it holds, not others of the same name.
class EventKeyListFilter final : public EventKeyFilter {
  public:
    explicit EventKeyListFilter(std::set<const IEventKey*> keys) : eventNames(std::move(keys)) {}
    bool IsTargetEventKey(const IEventKey& k) const override { return eventNames.count(&k) > 0; }
    std::set<const IEventKey*> eventNames;
};

class NotFilter final : public EventKeyFilter {
  public:
    explicit NotFilter(EventKeyFilterPtr inner) : inner(std::move(inner)) {}
    bool IsTargetEventKey(const IEventKey& k) const override { return !inner->IsTargetEventKey(k); }
    EventKeyFilterPtr inner;
};

// Every filter passes, tried in order up to the first that fails; an empty list passes.
class AndFilter final : public EventKeyFilter {
  public:
    AndFilter() = default;
    AndFilter(EventKeyFilterPtr a, EventKeyFilterPtr b);
    // Adding an AndFilter adds its filters one by one.
    void AddFilter(EventKeyFilterPtr filter);
    bool IsTargetEventKey(const IEventKey& k) const override;
    std::vector<EventKeyFilterPtr> filters;
};

namespace EventKeyFilterExtensions {
EventKeyFilterPtr And(EventKeyFilterPtr a, EventKeyFilterPtr b);
// The inner filter itself for a NotFilter: Not(Not(f)) is f.
EventKeyFilterPtr Not(EventKeyFilterPtr filter);
}  // namespace EventKeyFilterExtensions

}  // namespace Mabble
