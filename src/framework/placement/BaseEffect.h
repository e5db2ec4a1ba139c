#pragma once
// A particle effect placed by the object putter: play, stop, emit, and watch until it has finished.
#include <any>
#include <functional>

#include <glm/glm.hpp>

#include "framework/placement/ObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class ParticleSystem;
}

namespace Vornik {

class BaseEffect : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(BaseEffect)

    void OnCreate() override;

    platform::ParticleSystem* MyEffect() const;

    void Init();
    void Play();
    void Play(std::function<void()> onFinish);
    void Play(std::function<void()> onFinish, const glm::vec3& pos);
    void Stop();
    void Emit(int count);
    void PlayEffect(const glm::vec3& pos, int count);
    virtual void PlayEffect() {}
    // For effects that take something to show (a colour, an amount...): subclasses read it.
    virtual void PlayEffect(const std::any& /*param*/) {}
    void UpdateColor(const glm::vec4& color);
    // Takes an effect of this type from the object putter and plays it at `pos`; it is put away
    // (deactivated) when it has finished. False when there is none to take.
    static bool PutAndPlay(ObjectType type, const glm::vec3& pos);

    bool IsPlaying() const;
    int PlayCount() const { return playCount; }  // how often it was started, for checks

  private:
    platform::Routine WatchFinish(std::function<void()> onFinish);

    platform::Ref<platform::Component> effect;
    platform::RoutineId lateCor;
    int playCount = 0;
};

}  // namespace Vornik
