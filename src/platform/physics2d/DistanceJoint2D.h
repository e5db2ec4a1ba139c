#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/Joint2D.h"

namespace platform {

// Keeps the anchors `distance` apart, or at most that far with maxDistanceOnly (a rope).
class DistanceJoint2D : public Joint2D {
  public:
    PLATFORM_COMPONENT_NAME(DistanceJoint2D)
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool a);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool m);
    void Fields(FieldVisitor& v) override;

  private:
    friend class physics2d_detail::Box2DWorld;
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool distanceComputed_ = false;
    bool maxDistanceOnly_ = false;
};

}  // namespace platform
