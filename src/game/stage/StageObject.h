#pragma once
// Base of the movable bodies of a stage (balls, boxes): they can be pushed.
#include "framework/placement/MapObject.h"

class StageObject : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(StageObject)
    virtual void Push(const glm::vec3& /*direction*/, float /*power*/, bool /*addStopJudgement*/,
                      bool /*eraseStopJudgement*/) {}
};
