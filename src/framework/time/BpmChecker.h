#pragma once
// Counts events over a stretch of game time and logs their rate per minute (tuning aid).
#include "framework/core/SingletonComponent.h"

namespace Vornik {

class BpmChecker : public SingletonComponent<BpmChecker> {
  public:
    PLATFORM_COMPONENT_NAME(BpmChecker)

    void Init() { count = 0; }
    void Increase() { ++count; }
    void StartMeasure();
    // Logs "bpm: <rate> time: <seconds>".
    void EndMeasure();

    int count = 0;
    float startTime = 0.0f;
};

}  // namespace Vornik
