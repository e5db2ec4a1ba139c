/*
 * Plays one clip at a time by writing curve values into the object and those below it. Play
 * selects the clip and applies its first pose at once; OnLateUpdate then moves time_ on and
 * applies the following poses. When a clip that does not loop runs out, Finish raises clipFinished
 * and starts the next clip. current_ is a plain pointer to a clip found in clips, so that clip
 * must stay alive while it is current.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_COMPONENT(Animator)

namespace {

// Component index of "position.x", "color.a", ...
int AxisOf(const std::string& property) {
    // The last letter decides, so the property must not be empty. "color.a" reaches the default,
    // 3; "alpha" and "active" do too, but Apply does not use the axis for them.
    switch (property.back()) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        default:
            return 3;
    }
}

// Local Euler angles; a turn about z alone reads back as that turn (UI elements spin past 90 degrees).
glm::vec3 EulerOf(const Transform& t) {
    const glm::quat& q = t.localRotation();
    // With x and y near zero, z = 0.866 and w = 0.5 read back as 120 degrees.
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f)
        return {0.0f, 0.0f, glm::degrees(2.0f * std::atan2(q.z, q.w))};
    return t.localEulerAngles();
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v("clips", clips);
    v("triggers", triggers);
    v("defaultClip", defaultClip);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
}

void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    std::string clip = trigger;
    // The loop runs to the end, so when a trigger is listed twice the last entry wins.
    for (auto& t : triggers)
        if (t.trigger == trigger) clip = t.clip;
    if (!Play(clip))
        Log::Warningf("animator on '{}' has no clip for trigger '{}'", gameObject()->name(), trigger);
}

bool Animator::Play(const std::string& name, float normalizedTime) {
    const AnimationClip* clip = FindClip(name);
    // An unknown name leaves the clip that is playing untouched.
    if (!clip) return false;
    current_ = clip;
    currentName_ = name;
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * clip->duration();
    playing_ = true;
    startedFrame_ = Time::FrameCount();
    Apply(*clip, time_);
    return true;
}

void Animator::Stop() {
    // The pose, the time and the current clip stay as they are, and clipFinished is not raised.
    playing_ = false;
}

float Animator::normalizedTime() const {
    if (!current_ || current_->duration() <= 0) return 0.0f;
    return time_ / current_->duration();
}

void Animator::OnLateUpdate() {
    if (!playing_ || !current_) return;
    if (Time::FrameCount() == startedFrame_) return;  // started this frame: the first pose is shown
    const float dt = (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    const float duration = current_->duration();
    time_ += dt;
    if (duration <= 0 || time_ >= duration) {
        if (current_->loop && duration > 0) {
            // Keeps the overshoot so the loop stays in step: 2.3 s into a 2 s clip becomes 0.3 s.
            time_ = std::fmod(time_, duration);
        } else {
            // Set to the exact end so the final pose does not depend on the frame rate. A looping
            // clip of zero duration also ends here, as fmod by zero has no usable result.
            time_ = duration;
            Apply(*current_, time_);
            Finish();
            return;
        }
    }
    Apply(*current_, time_);
}

void Animator::Finish() {
    // Cleared before the event, so that playing_ being true afterwards means a handler has started
    // another clip; the next clip is then skipped.
    playing_ = false;
    // Both names are copied because a handler that calls Play replaces currentName_ and current_.
    const std::string finished = currentName_;
    const std::string next = current_->next;
    clipFinished.Raise(finished);
    if (!next.empty() && !playing_ && !Play(next))
        Log::Warningf("animator on '{}': clip '{}' names a next clip '{}' it does not have",
                      gameObject()->name(), finished, next);
}

void Animator::Apply(const AnimationClip& clip, float time) {
    for (const auto& c : clip.curves) {
        Transform* t = c.path.empty() ? &transform() : transform().Find(c.path);
        if (!t) continue;
        SceneObject* obj = t->gameObject();
        const float value = c.curve.Evaluate(time);
        const std::string& p = c.property;
        const int axis = AxisOf(p);
        if (p.starts_with("position.")) {
            // Reads the whole vector and replaces one component, so curves for x and y can drive
            // the same object together.
            glm::vec3 v = t->localPosition();
            v[axis] = value;
            t->SetLocalPosition(v);
        } else if (p.starts_with("scale.")) {
            glm::vec3 v = t->localScale();
            v[axis] = value;
            t->SetLocalScale(v);
        } else if (p.starts_with("rotation.")) {
            glm::vec3 v = EulerOf(*t);
            v[axis] = value;
            t->SetLocalEulerAngles(v);
        } else if (p.starts_with("anchoredPosition.") || p.starts_with("sizeDelta.")) {
            auto* rt = obj->GetComponent<ui::RectTransform>();
            if (!rt) continue;
            if (p.starts_with("anchoredPosition.")) {
                glm::vec2 v = rt->anchoredPosition();
                v[axis] = value;
                rt->SetAnchoredPosition(v);
            } else {
                glm::vec2 v = rt->sizeDelta();
                v[axis] = value;
                rt->SetSizeDelta(v);
            }
        } else if (p == "alpha") {
            if (auto* g = obj->GetComponent<ui::CanvasGroup>())
                g->alpha = value;
            else if (auto* gr = obj->GetComponent<ui::Graphic>())
                gr->color.a = value;
        } else if (p.starts_with("color.")) {
            if (auto* gr = obj->GetComponent<ui::Graphic>()) gr->color[axis] = value;
        } else if (p == "active") {
            const bool on = value >= 0.5f;
            // The animator's own object is left alone, since switching it off from its own clip
            // would also stop the animator.
            if (obj->activeSelf() != on && obj != gameObject()) obj->SetActive(on);
        }
    }
}

}  // namespace platform
