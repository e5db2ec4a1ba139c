#pragma once
// A wooden crate that shatters when a body hits it at `breakPower` or faster: its colliders go, its
// planks fly apart as bodies of their own and fade away. Nothing mends it but a retry.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class WoodenBox : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(WoodenBox)

    // The planks' burst: an explosion of this force from the box's centre, and how long they fly.
    static constexpr float kBurstForce = 50.0f, kBurstRadius = 2.0f, kBurstUpwards = 4.0f;
    static constexpr float kPlankLife = 1.2f, kPlankFade = 0.4f;

    void Fields(platform::FieldVisitor& v) override;
    void OnContactEnter(const platform::Collision& collision) override;

    void Break();
    bool IsBroken() const { return isBroken; }
    float breakPower = 2.0f;

  protected:
    // Whether this contact is one the box shrugs off whatever its speed.
    virtual bool Ignores(const platform::Collision&) const { return false; }
    void PlayEffect();

  private:
    platform::Routine FadePlanks(std::vector<platform::Ref<platform::SceneObject>> planks);
    bool isBroken = false;
};
