/*
 * Knocks a 2D pin away when a tagged object enters its trigger. OnEnable makes the model's
 * collider a trigger, OnTriggerEnter2D picks a strength by tag, and OnCollide throws the body,
 * gives camera and vibration feedback and reports one knock to the current stage. The isCollided
 * flag lets just the first hit through.
 */
#include "game/stage/Target2d.h"

#include "framework/camera/CameraProvider.h"
#include "framework/vibration/VornikVibration.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

PLATFORM_COMPONENT(Target2d)

void Target2d::Fields(platform::FieldVisitor& v) {
    v("modelTrans", modelTrans);
}

void Target2d::OnEnable() {
    if (madeTrigger_) return;
    madeTrigger_ = true;
    if (auto* collider = modelTrans ? modelTrans->GetComponent<platform::Collider2D>() : nullptr)
        collider->SetIsTrigger(true);
}

void Target2d::OnTriggerEnter2D(platform::Collider2D* other) {
    if (isCollided || !other) return;
    platform::SceneObject* obj = other->gameObject();
    if (obj->CompareTag("CollideObj"))
        OnCollide(obj, kCollideObjRate);
    else if (obj->CompareTag("StageObject"))
        OnCollide(obj, kStageObjectRate);
}

void Target2d::OnCollide(platform::SceneObject* opp, float rate) {
    isCollided = true;
    // A pin without a body is not thrown but still counts as knocked.
    if (auto* body = gameObject()->GetComponent<platform::Rigidbody2D>(); body && opp) {
        glm::vec3 d3 = transform().position() - opp->transform().position();
        glm::vec2 d(d3.x, d3.y);
        float len = glm::length(d);
        // Two centres at the same point give no direction, so the pin goes straight up instead of
        // dividing by zero.
        d = len > 1e-6f ? d / len : glm::vec2(0.0f, 1.0f);
        float push = static_cast<float>(std::uniform_int_distribution<int>(13, 16)(random_));
        float spin = static_cast<float>(std::uniform_int_distribution<int>(15, 21)(random_));
        // A rate of 0.8 turns a push of 13 to 16 into 10.4 to 12.8.
        body->AddForce(d * push * rate, platform::ForceMode2D::Impulse);
        body->AddTorque(spin * rate, platform::ForceMode2D::Impulse);
    }
    if (auto* camera = Vornik::CameraProvider::Instance())
        camera->PlayAction(Vornik::CameraFunctionType::SHAKE, {0.15f, 0.05f});
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->HeavyVibrate();
    auto* manager = ThisStageManager::Get();
    if (manager && manager->CurrentStage()) manager->CurrentStage()->OnKnock(1);
}
