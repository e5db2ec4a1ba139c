#pragma once
// One mouth of a pair of warp pipes. A pin or body entering its trigger comes out of the paired
// pipe's mouth, along that pipe's right axis, with the speed it went in with (times `pushRate`). The
// exit pipe lets it pass until it has left that mouth, so it is not sent straight back.
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

class ClayPipeObj : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ClayPipeObj)
    // How far in front of its mouth a body comes out.
    static constexpr float kExitOffset = 1.5f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    void PermitToExit(int id) { permissionList.insert(id); }
    bool IsPermission(int id) const { return permissionList.contains(id); }
    void Push();

    platform::Ref<ClayPipeObj> exitObj;
    float pushRate = 1.0f;

  private:
    // The object a collider stands for: a body's StageObject, a pin's root; null for anything else.
    static platform::SceneObject* TargetOf(platform::Collider* collider);
    platform::Routine Warp(platform::Ref<platform::SceneObject> target);

    std::set<int> permissionList;
    platform::Ref<platform::Animator> pipeAnimator;
};
