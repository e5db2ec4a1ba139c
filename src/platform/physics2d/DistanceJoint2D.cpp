/*
 * Checks and stores the settings of a distance joint, then asks for a rebuild so that the joint is
 * made from them. A flag beside the distance records whether it is already settled while
 * auto-configuration is on.
 */
#include "platform/physics2d/DistanceJoint2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

PLATFORM_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("distance", distance_);
    v("autoConfigureDistance", autoConfigureDistance_);
    v("maxDistanceOnly", maxDistanceOnly_);
    if (v.loading() && !(distance_ >= 0 && std::isfinite(distance_)))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), "distance"), "must be a number >= 0");
    distanceComputed_ = false;
}

void DistanceJoint2D::SetDistance(float d) {
    // Negative, NaN and infinite values leave the joint as it was; 0 is accepted.
    if (!(d >= 0 && std::isfinite(d))) {
        Log::Error(fmt::format("DistanceJoint2D on '{}': distance must be a number >= 0, got {}",
                               gameObject()->name(), d));
        return;
    }
    distance_ = d;
    distanceComputed_ = autoConfigureDistance_;  // a distance set by hand is kept
    Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool a) {
    autoConfigureDistance_ = a;
    // Switching the mode, either way, means the distance no longer counts as worked out.
    distanceComputed_ = false;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool m) {
    maxDistanceOnly_ = m;
    Rebuild();
}

}  // namespace platform
