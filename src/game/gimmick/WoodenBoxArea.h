#pragma once
// A trigger inside a wooden box that breaks it for a body crossing the area's right axis (at more
// than about 37 degrees) and not for one moving along it.
#include "platform/core/Component.h"

class WoodenBoxArea : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(WoodenBoxArea)
    static constexpr float kCrossLimit = 0.6f;

    void OnTriggerEnter(platform::Collider* other) override;
    // Whether a body moving with this velocity breaks the box.
    bool Crosses(const glm::vec3& velocity) const;
};
