#pragma once
// The crown over a crown pin: turns about its own up axis.
#include "framework/placement/MapObject.h"

class Crown : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(Crown)
    void Fields(platform::FieldVisitor& v) override;
    void OnUpdate() override;
    float speed = 30.0f;  // degrees per second
};
