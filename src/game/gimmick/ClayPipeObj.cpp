/*
 * Moves a body or pin from this pipe's trigger to the mouth of the paired pipe. OnTriggerEnter
 * resolves the collider to its owner and starts Warp, which registers a permission on the exit
 * pipe before moving anything. The exit's own OnTriggerEnter sees that permission and ignores the
 * arrival, and its OnTriggerExit removes it again. Both triggers must resolve a collider through
 * TargetOf so that the ids match.
 */
#include "game/gimmick/ClayPipeObj.h"

#include "game/gimmick/GimmickTrace.h"
#include "game/stage/StageObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"

PLATFORM_COMPONENT(ClayPipeObj)

void ClayPipeObj::Fields(platform::FieldVisitor& v) {
    v("exitObj", exitObj);
    v("pushRate", pushRate);
}

void ClayPipeObj::OnCreate() {
    pipeAnimator = gameObject()->GetComponent<platform::Animator>();
}

platform::SceneObject* ClayPipeObj::TargetOf(platform::Collider* collider) {
    if (!collider) return nullptr;
    platform::SceneObject* obj = collider->gameObject();
    platform::Transform* parent = obj->transform().parent();
    // A body's collider may sit on the StageObject itself or on a direct child of it, so both
    // places are tried.
    if (obj->CompareTag("StageObject")) {
        if (obj->GetComponent<StageObject>()) return obj;
        if (parent && parent->gameObject()->GetComponent<StageObject>()) return parent->gameObject();
        return nullptr;
    }
    if (obj->CompareTag("Target")) return parent ? parent->gameObject() : nullptr;
    return nullptr;
}

void ClayPipeObj::OnTriggerEnter(platform::Collider* other) {
    platform::SceneObject* target = TargetOf(other);
    // An object holding a permission has just come out of this mouth, so it must not be sent back.
    if (!target || !exitObj || IsPermission(target->GetInstanceID())) return;
    platform::Log::Info("enter permission :" + std::to_string(target->GetInstanceID()));
    StartRoutine(Warp(platform::Ref<platform::SceneObject>(target)));
}

void ClayPipeObj::OnTriggerExit(platform::Collider* other) {
    platform::SceneObject* target = TargetOf(other);
    if (!target) return;
    // Once the permission is gone, the same object can enter this pipe again and be warped.
    bool had = permissionList.erase(target->GetInstanceID()) > 0;
    platform::Log::Info(std::string("remove permission :") + (had ? "True" : "False"));
}

void ClayPipeObj::Push() {
    if (pipeAnimator) pipeAnimator->SetTrigger("OnPush");
}

platform::Routine ClayPipeObj::Warp(platform::Ref<platform::SceneObject> target) {
    auto* rb = target->GetComponent<platform::Rigidbody>();
    // Read before the wait, so that nothing hitting the target during that frame changes its exit
    // speed.
    float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    platform::Ref<ClayPipeObj> exit = exitObj;
    glm::vec3 direction = exit->transform().right();
    glm::vec3 point = exit->transform().position() + direction * kExitOffset;
    // Must come before the move, or the exit's trigger would start a warp straight back.
    exit->PermitToExit(target->GetInstanceID());
    exit->Push();
    GimmickTrace::Write(*this, "warp");
    co_await platform::NextFrame();
    // Either object may have been destroyed during the frame's wait.
    if (!target || !exit) co_return;
    target->transform().SetPosition(point);
    // Only the speed is kept, not the heading: entering at 8 with a pushRate of 1.5 gives 12 along
    // the exit's right axis.
    if (auto* body = target->GetComponent<platform::Rigidbody>()) body->SetVelocity(direction * speed * pushRate);
}
