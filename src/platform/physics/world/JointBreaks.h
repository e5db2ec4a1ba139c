#pragma once
// Joints broken during a step, told to their objects once the step's contacts have been heard:
// each component of the joint's object hears OnJointBreak with the force, then the joint goes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace platform::physics_detail {

template <class Joint>
class JointBreaks {
  public:
    void Add(Joint* joint, float force) { breaks_.push_back({joint, force}); }
    // A joint removed before its break was told: nothing is said of it.
    void Forget(const Joint* joint) {
        for (auto& b : breaks_)
            if (b.joint == joint) b.joint = nullptr;
    }
    void Clear() { breaks_.clear(); }

    // `inWorld(joint)` says whether the joint is still registered with the world.
    template <class InWorld>
    void Dispatch(InWorld inWorld) {
        auto breaks = std::move(breaks_);
        breaks_.clear();
        for (auto& b : breaks) {
            if (!b.joint || !inWorld(b.joint)) continue;
            std::vector<Component*> targets;
            for (auto& comp : b.joint->gameObject()->components()) targets.push_back(comp.get());
            for (Component* t : targets)
                if (t->isActiveAndEnabled()) t->OnJointBreak(b.force);
            Destroy(b.joint);
        }
    }

  private:
    struct Break {
        Joint* joint;
        float force;
    };
    std::vector<Break> breaks_;
};

}  // namespace platform::physics_detail
