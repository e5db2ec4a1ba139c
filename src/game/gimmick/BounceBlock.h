#pragma once
// A springy block: a body that hits it squashes it for a moment (its template's material makes
// the body bounce off).
#include "framework/placement/MapObject.h"

class BounceBlock : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BounceBlock)
    static constexpr float kSquashTime = 0.2f;
    static inline const glm::vec3 kSquash{-0.3f, 0.3f, 0.0f};

    void OnCreate() override;
    void OnContactEnter(const platform::Collision& collision) override;

    glm::vec3 initScale{1.0f};
};
