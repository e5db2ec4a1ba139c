#pragma once
// The parent of a stage's targets: knows them all and judges every 0.5 s whether one has fallen over
// or dropped out of the world without a contact.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseTarget;

class TargetParent : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TargetParent)

    static constexpr float kJudgeInterval = 0.5f;
    static constexpr float kLyingDot = 0.1f;  // up · world up below this: tilted past about 84°
    static constexpr float kFrameOutY = -40.0f;

    void OnStart() override;

    // Every target below this object, inactive ones included (built on first read).
    const std::vector<platform::Ref<BaseTarget>>& TargetList();
    void Stop(bool isRetry);
    void Refresh();
    // Judge passes done so far (a waiting caller sees when the next one has run).
    int JudgePasses() const { return judgePasses; }

  private:
    platform::Routine Judge();
    platform::Routine RefreshPins();

    std::vector<platform::Ref<BaseTarget>> targetList;
    bool built = false;
    int judgePasses = 0;
    platform::RoutineId judgeCor;
};
