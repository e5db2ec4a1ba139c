#pragma once
// The lucky box pickup: a spinning box that a body or a pin collects once, which marks the level
// for the lucky box room. It is not shown when the level already has its box.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace Vornik {
class BaseEffect;
}

class LuckyBoxObj : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(LuckyBoxObj)
    static constexpr float kSpinDegreesPerSecond = 40.0f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr int kGetParticles = 20;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnHittedEnter(platform::SceneObject* other) override;
    bool IsCollected() const { return isCollected; }

    platform::Ref<platform::SceneObject> model;  // the spinning look
    platform::Ref<Vornik::BaseEffect> getEffect;

  private:
    bool started = false;
    bool isCollected = false;
};
