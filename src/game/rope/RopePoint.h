#pragma once
// Marks a rope node and remembers its place in the chain (0 = the node at the hook).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

class RopePoint : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(RopePoint)
    int pointId = 0;
    int MyId() const { return pointId; }
    void Init(int id) { pointId = id; }
    void Fields(platform::FieldVisitor& v) override { v("pointId", pointId); }
};
