#pragma once
// An explosive box. The first contact with a pin or a body at speed 2 or more (its own speed
// counts too) sets it off: pins within half its radius are knocked and bodies there blown away,
// harder the further out they are; the box goes, and any rope that held it is cut.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class ExplosionBox : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(ExplosionBox)
    static constexpr float kMinSpeed = 2.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnContactEnter(const platform::Collision& collision) override;

    // The power an object at offset v from the box's centre gets.
    float PowerAt(const glm::vec3& v) const;
    // Knocks the pins and pushes the bodies in range, then Explode().
    void Detonate();
    bool HasExploded() const { return hasExploded; }

    float explodeRadius = 5.0f;
    float minExplodePower = 15.0f;
    float maxExplodePower = 35.0f;
    bool giveStopJudgementOnExplodedStageObj = false;
    bool eraseStopJudgementOnExplodedStageObj = false;

  private:
    void Explode();
    platform::Ref<platform::Rigidbody> myRb;
    bool hasExploded = false;
};
