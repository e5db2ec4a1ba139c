#pragma once
// The one way analytics events leave the game: the manager hands each event to its adapters in
// order (one per back end, plus the log writer). Events are forwarded from the first use on,
// before and after the services were started with the player's consent (Activate).
#include <memory>
#include <vector>

#include "sdk/analytics/AnalyticsAdapter.h"

namespace Mabble {

class AnalyticsManager final : public AnalyticsAdapter {
  public:
    // Made on first use: in a development build with the log writer only, otherwise with the log
    // writer and the four services' adapters. One per game thread.
    static AnalyticsManager& Instance();
    static std::unique_ptr<AnalyticsManager> CreateForDebug();
    static std::unique_ptr<AnalyticsManager> CreateForRelease();
    // Forgets the manager of this thread (tests).
    static void ResetInstance();

    void AddAdapter(std::shared_ptr<AnalyticsAdapter> adapter);
    void RemoveAdapter(const std::shared_ptr<AnalyticsAdapter>& adapter);
    const std::vector<std::shared_ptr<AnalyticsAdapter>>& Adapters() const { return adapters; }

    // Starts each adapter's service with the consent, then reads the deferred deep link.
    void Activate(bool isConsented) override;
    bool IsActivated() const { return isActivated; }

    // Every adapter in order; true when any forwarded the event. Each event is also an `analytics`
    // trace line.
    bool _SendEvent(const IEventKey& eventKey, const std::vector<EventValue>& parameters) override;

  private:
    bool isActivated = false;
    std::vector<std::shared_ptr<AnalyticsAdapter>> adapters;
};

}  // namespace Mabble
