#pragma once
// The rope of an air range: it catches a flying body without stopping it.
#include "game/rope/Rope3D.h"

class AirRope : public Rope3D {
  public:
    PLATFORM_COMPONENT_NAME(AirRope)
    bool addStopJudgement = false;
    void Fields(platform::FieldVisitor& v) override;
    void Hang() override;
};
