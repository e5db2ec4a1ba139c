/*
 * Keeps a 3D body's rope joints in jointList, each under its rope's id, and turns contacts into
 * effects, vibration and camera shake. Hang adds a joint and its entry, and ReleaseJoint takes one
 * away and reports when none is left. ReleaseAll does not touch the joints itself: it asks each
 * rope's renderer to split at the node holding the body. The stop judgement is a separate
 * component, with hasStopJudgement telling whether one is considered present.
 */
#include "game/rope/HangTarget3D.h"

#include "framework/camera/CameraProvider.h"
#include "framework/geometry/VornikMath.h"
#include "framework/placement/BaseEffect.h"
#include "framework/placement/ObjectPutter.h"
#include "framework/vibration/VornikVibration.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/stage/StopJudgement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

void HangTarget3D::Fields(platform::FieldVisitor& v) {
    StageObject::Fields(v);
    v("radius", radius);
    v("hasStopJudgement", hasStopJudgement);
}

void HangTarget3D::OnCreate() {
    StageObject::OnCreate();
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
    // Runs once myRb is set and before the flag and radius are read, so an override can use the
    // body and still change both.
    Init();
    if (hasStopJudgement) {
        if (auto* judge = gameObject()->AddComponent<StopJudgement>()) judge->Act(radius);
    }
}

void HangTarget3D::OnEnable() {
    StageObject::OnEnable();
    if (!myRb) return;
    // Set off and on again: a pooled body comes back falling.
    myRb->SetUseGravity(false);
    myRb->SetUseGravity(true);
}

// Each call adds a new joint, so a body held by three ropes has three entries. The id stored here
// is the one ReleaseJoint must be given later.
void HangTarget3D::Hang(platform::SceneObject* node, int id, bool isStop) {
    auto* joint = gameObject()->AddComponent<platform::HingeJoint>();
    joint->SetConnectedBody(node ? node->GetComponent<platform::Rigidbody>() : nullptr);
    joint->SetAxis({0.0f, 0.0f, 1.0f});
    if (isStop && myRb) {
        myRb->SetVelocity({0.0f, 0.0f, 0.0f});
        myRb->SetAngularVelocity({0.0f, 0.0f, 0.0f});
    }
    // The limits are read, changed and written back, which keeps their other settings. From -180
    // to 180 degrees leaves the body a full turn about z.
    platform::JointLimits limits = joint->limits();
    limits.min = -180.0f;
    limits.max = 180.0f;
    joint->SetUseLimits(true);
    joint->SetLimits(limits);
    jointList.emplace_back(id, joint);
}

void HangTarget3D::ReleaseJoint(int id) {
    for (auto it = jointList.begin(); it != jointList.end(); ++it) {
        if (it->id != id) continue;
        // The joint may already be gone, but its entry still has to leave the list, or the body
        // would never count as released.
        if (it->joint) platform::Destroy(it->joint.get());
        jointList.erase(it);
        // Erasing makes the iterator invalid, so the loop must end here; a second entry with the
        // same id stays until the next call.
        break;
    }
    // Also when nothing matched: a body that no rope holds has been released.
    if (jointList.empty()) ReleasedAll();
}

void HangTarget3D::ReleaseAll() {
    // Backwards, because each split takes its entry out of the list.
    for (size_t i = jointList.size(); i-- > 0;) {
        // A split may remove more than one entry. If three shrink to one during the pass at index
        // 2, index 1 is skipped and index 0 is still handled.
        if (i >= jointList.size()) continue;
        platform::HingeJoint* joint = jointList[i].joint;
        platform::Rigidbody* connected = joint ? joint->connectedBody() : nullptr;
        if (!connected) continue;
        platform::SceneObject* node = connected->gameObject();
        auto* point = node->GetComponent<RopePoint>();
        // From the node the way leads up to the renderer, its parent, and on to the rope object,
        // the renderer's parent, whose instance id names the rope. If a link is absent, that rope
        // is passed over and its entry stays.
        platform::Transform* parent = node->transform().parent();
        auto* renderer = parent ? parent->gameObject()->GetComponent<RopeRenderer>() : nullptr;
        if (!point || !renderer || !renderer->transform().parent()) continue;
        renderer->Split(point->MyId(), renderer->transform().parent()->gameObject()->GetInstanceID());
    }
}

// Asks the joints themselves instead of jointList, so a joint whose other end has no body doesn't
// count as hanging.
bool HangTarget3D::IsHang() const {
    for (auto* joint : gameObject()->GetComponents<platform::HingeJoint>())
        if (joint->connectedBody()) return true;
    return false;
}

bool HangTarget3D::IsLand() const {
    return Vornik::VornikMath::IsLand(transform().position(), radius);
}

void HangTarget3D::Push(const glm::vec3& direction, float power, bool addStopJudgement,
                        bool eraseStopJudgement) {
    // VelocityChange ignores mass: a unit direction with power 5 adds 5 units per second to a
    // light or a heavy body alike.
    if (myRb) myRb->AddForce(direction * power, platform::ForceMode::VelocityChange);
    // Erasing comes before adding, so a push that asks for both ends with the flag set and a newly
    // added judgement.
    if (eraseStopJudgement) EraseStopJudgement();
    if (addStopJudgement) AddStopJudgement();
}

void HangTarget3D::AddStopJudgement() {
    if (auto* judge = gameObject()->AddComponent<StopJudgement>()) judge->Act(radius);
    hasStopJudgement = true;
}

void HangTarget3D::EraseStopJudgement() {
    // The flag decides, not the component: after ReleasedStopJudgement has cleared it, this does
    // nothing.
    if (!hasStopJudgement) return;
    if (auto* judge = gameObject()->GetComponent<StopJudgement>()) judge->Delete();
    hasStopJudgement = false;
}

// Contacts with other tags give no feedback. Subclasses can change the response to one kind of
// contact by overriding its handler.
void HangTarget3D::OnContactEnter(const platform::Collision& coll) {
    platform::SceneObject* other = coll.gameObject;
    if (!other) return;
    if (other->CompareTag("Block"))
        OnCollideToBlock(coll);
    else if (other->CompareTag("Target"))
        OnCollideToTarget(coll);
}

void HangTarget3D::OnCollideToBlock(const platform::Collision& coll) {
    PlayHitEffect(coll, Vornik::ObjectType::NormalCollisionEffect);
    ShakeCamera(0.2f, 0.05f);
    HeavyVibrate();
}

void HangTarget3D::OnCollideToTarget(const platform::Collision& coll) {
    PlayHitEffect(coll, Vornik::ObjectType::CollisionEffect);
    HeavyVibrate();
}

void HangTarget3D::PlayHitEffect(const platform::Collision& coll, Vornik::ObjectType type, float scale) {
    auto* putter = Vornik::ObjectPutter::Instance();
    if (!putter) return;
    platform::SceneObject* obj = putter->PutObject(Vornik::SpawnerType::Effect, type, false);
    if (!obj) return;
    auto* effect = obj->GetComponent<Vornik::BaseEffect>();
    if (!effect) return;
    effect->Init();
    // At the default scale the effect object keeps whatever scale it already has.
    if (scale != 1.0f) obj->transform().SetLocalScale(glm::vec3(scale));
    glm::vec3 at = coll.contactCount() > 0 ? coll.GetContact(0).point : transform().position();
    // The callback runs after this method has returned, when the effect object may be gone, so it
    // holds a reference it can test instead of the raw pointer.
    platform::Ref<platform::SceneObject> handle(obj);
    effect->Play(
        [handle] {
            if (handle) handle->SetActive(false);
        },
        at);
}

void HangTarget3D::HeavyVibrate() {
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->HeavyVibrate();
}

void HangTarget3D::ShakeCamera(float size, float duration) {
    if (auto* camera = Vornik::CameraProvider::Instance())
        camera->PlayAction(Vornik::CameraFunctionType::SHAKE, {size, duration});
}

PLATFORM_COMPONENT(HangTarget3D)
