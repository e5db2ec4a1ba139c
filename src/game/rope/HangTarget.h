#pragma once
// A body held by a 2D rope: tied to the rope's last node by a joint that only limits how far it
// may go, and flashing a hit effect when it strikes a block fast.
#include "game/rope/NodeList.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody2D;
class SceneObject;
}  // namespace platform

class HangTarget : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(HangTarget)
    // Slower hits on a block show no effect.
    static constexpr float kHitEffectSpeed = 4.0f;

    platform::Ref<platform::Rigidbody2D> myRb;

    void OnCreate() override;
    void OnEnable() override;
    void OnContactEnter2D(const platform::Collision2D& coll) override;

    // Ties the body to `node`'s 2D body at most as far as it is now; isStop also stills it.
    void Hang(platform::SceneObject* node, bool isStop);
    // Lets go of the joints that tie the body to any of these nodes (a cut took them away).
    void ReleaseJoints(const NodeList& nodes);
};
