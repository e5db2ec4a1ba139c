#pragma once
// The chest key pickup: a spinning, sparkling key that a body or a pin collects once; the key is
// handed over on the level-clear screen. A level whose key is already held shows none. The key
// cannon fires these too, as bodies: then a touch collects them.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace Vornik {
class BaseEffect;
}

class ChestKeyObj : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(ChestKeyObj)
    static constexpr float kSpinDegreesPerSecond = 50.0f;
    static constexpr int kGetParticles = 17;

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnHittedEnter(platform::SceneObject* other) override;
    void OnCollidedEnter(platform::SceneObject* other) override { OnHittedEnter(other); }
    bool IsCollected() const { return isCollected; }

    platform::Ref<platform::SceneObject> model;  // the spinning look
    platform::Ref<Vornik::BaseEffect> effect;
    platform::Ref<Vornik::BaseEffect> getEffect;

  private:
    // Collectable again, at full size (a pooled key fired anew).
    void Reset();
    // Shown, unless the level already holds its key.
    void Appear();
    bool started = false;
    bool isCollected = false;
};
