#pragma once
// A boxing glove on a spring arm on a stand. It rests retracted `duration` seconds, shoots out to
// `distance` times its reach in a quick stroke, stays out a second, and comes back, for ever.
#include <vector>

#include "framework/placement/MapObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshRenderer;
}
class PunchGlove;

class PuncherObj : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PuncherObj)
    static constexpr float kStrokeTime = 0.175f;
    static constexpr float kOutTime = 1.0f;
    static constexpr float kGloveReach = 1.6f;

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    // The stand's and the arm's look come from the template until the stage's colour scheme supplies them.
    void Init() { UpdateColor(); }
    void UpdateColor() {}
    // Seconds of one punch cycle: what a player waits for the glove to come out again.
    float CycleSeconds() const { return duration + kOutTime; }

    float duration = 1.0f;
    float distance = 2.0f;
    float punchPower = 2.0f;
    float lateTime = 0.0f;
    platform::Ref<PunchGlove> gloveObj;
    platform::Ref<Vornik::MapObject> springObj;
    platform::Ref<platform::MeshRenderer> stand;
    std::vector<platform::Ref<platform::MeshRenderer>> springRenderers;

  private:
    platform::Routine Punch();
    void Stroke(float fromStretch, float toStretch);
};
