/*
 * Combines event filters into larger ones, simplifying as it goes: nested And filters are
 * flattened into one list and a double negation is undone.
 */
#include "sdk/analytics/EventKeyFilter.h"

namespace Mabble {

AndFilter::AndFilter(EventKeyFilterPtr a, EventKeyFilterPtr b) {
    AddFilter(std::move(a));
    AddFilter(std::move(b));
}

void AndFilter::AddFilter(EventKeyFilterPtr filter) {
    if (auto* nested = dynamic_cast<AndFilter*>(filter.get())) {
        // Copies the nested list but shares the filters in it, so a filter added to the nested
        // AndFilter later has no effect here.
        for (auto& f : nested->filters) filters.push_back(f);
        return;
    }
    filters.push_back(std::move(filter));
}

bool AndFilter::IsTargetEventKey(const IEventKey& k) const {
    for (const auto& f : filters)
        if (!f->IsTargetEventKey(k)) return false;
    return true;
}

namespace EventKeyFilterExtensions {

EventKeyFilterPtr And(EventKeyFilterPtr a, EventKeyFilterPtr b) {
    return std::make_shared<AndFilter>(std::move(a), std::move(b));
}

EventKeyFilterPtr Not(EventKeyFilterPtr filter) {
    // Unwrapping here keeps repeated negation from building a chain of NotFilters.
    if (auto* negated = dynamic_cast<NotFilter*>(filter.get())) return negated->inner;
    return std::make_shared<NotFilter>(std::move(filter));
}

}  // namespace EventKeyFilterExtensions
}  // namespace Mabble
