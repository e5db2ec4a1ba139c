#pragma once
// Plays named animation clips on its object: a trigger plays the clip it names (directly, or
// through the triggers table), the default clip plays whenever the object is enabled. A clip that
// does not loop holds its last pose at the end, then plays its `next` clip if it names one.
// Clips run on game time unless unscaledTime is set, and are applied after the routines of the
// frame (in the late hook), so they win over tweens of the same property.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/ui/AnimationClip.h"

namespace platform {

struct AnimatorTrigger {
    std::string trigger;
    std::string clip;
    void Fields(FieldVisitor& v) {
        v("trigger", trigger);
        v("clip", clip);
    }
};

class Animator : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Animator)
    std::vector<Asset<AnimationClip>> clips;
    std::vector<AnimatorTrigger>
        triggers;             // trigger name -> clip name; a trigger not listed plays the clip of its name
    std::string defaultClip;  // played when enabled; empty: none
    float speed = 1.0f;
    bool unscaledTime = false;

    Event<const std::string&> clipFinished;  // a clip that does not loop reached its end

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnLateUpdate() override;

    // Plays the clip the trigger names; logs a warning when there is none.
    void SetTrigger(const std::string& trigger);
    // Triggers take effect at once, so there is nothing left to reset.
    void ResetTrigger(const std::string&) {}
    // Plays a clip by name from a point of its length (0..1); false when the animator has no such clip.
    bool Play(const std::string& clip, float normalizedTime = 0.0f);
    void Stop();

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return currentName_; }
    float normalizedTime() const;
    const AnimationClip* FindClip(const std::string& name) const;

  private:
    void Apply(const AnimationClip& clip, float time);
    void Finish();

    const AnimationClip* current_ = nullptr;
    std::string currentName_;
    float time_ = 0;
    bool playing_ = false;
    long startedFrame_ = -1;
};

}  // namespace platform
