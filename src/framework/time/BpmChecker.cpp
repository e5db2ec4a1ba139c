/*
 * Measures how often something happens: the count gathered between StartMeasure and EndMeasure is
 * scaled to a minute, so 30 events in 15 seconds log as 120.
 */
#include "framework/time/BpmChecker.h"

#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(BpmChecker)

void BpmChecker::StartMeasure() {
    count = 0;
    startTime = static_cast<float>(platform::Time::TimeSinceStart());
}

void BpmChecker::EndMeasure() {
    float elapsed = static_cast<float>(platform::Time::TimeSinceStart()) - startTime;
    platform::Log::Info("bpm: " + std::to_string(60.0f / elapsed * count) +
                        " time: " + std::to_string(elapsed));
}

}  // namespace Vornik
