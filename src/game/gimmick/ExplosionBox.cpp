/*
 * Detonates a box on a hard enough contact, throws the pins and bodies around it, then plays the
 * blast and removes the box. OnContactEnter decides whether a hit counts, Detonate finds and
 * pushes the neighbours, and Explode does the effects and the clean-up. The hasExploded flag is
 * never cleared here, so a box goes off once. Pins and bodies are searched separately because each
 * is reached from its collider in its own way.
 */
#include "game/gimmick/ExplosionBox.h"

#include <algorithm>

#include "framework/geometry/ObjectSearcher.h"
#include "framework/placement/BaseEffect.h"
#include "framework/placement/ObjectPutter.h"
#include "framework/vibration/VornikVibration.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/rope/HangTarget3D.h"
#include "game/sound/ThisSoundManager.h"
#include "game/stage/BaseTarget.h"
#include "game/stage/StageObject.h"
#include "game/stage/TargetModel.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(ExplosionBox)

void ExplosionBox::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("explodeRadius", explodeRadius);
    v("minExplodePower", minExplodePower);
    v("maxExplodePower", maxExplodePower);
    v("giveStopJudgementOnExplodedStageObj", giveStopJudgementOnExplodedStageObj);
    v("eraseStopJudgementOnExplodedStageObj", eraseStopJudgementOnExplodedStageObj);
}

void ExplosionBox::OnCreate() {
    MapObject::OnCreate();
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
}

void ExplosionBox::OnContactEnter(const platform::Collision& collision) {
    MapObject::OnContactEnter(collision);
    platform::SceneObject* other = collision.gameObject;
    if (hasExploded || !other || !(other->CompareTag("Target") || other->CompareTag("StageObject"))) return;
    float speed = glm::length(collision.relativeVelocity);
    // The faster of the two speeds counts: a contact at 1.5 still sets the box off if the box
    // itself moves at 2.4. Exactly 2 is enough.
    if (myRb) speed = std::max(speed, glm::length(myRb->velocity()));
    if (speed < kMinSpeed) return;
    Detonate();
}

// Power grows in a straight line with distance, from the minimum at the centre to the maximum at
// explodeRadius and beyond. With the defaults, an object 2.5 away has t = 0.5 and gets 15 + 20 *
// 0.5 = 25. A radius of zero gives the maximum and avoids dividing by it.
float ExplosionBox::PowerAt(const glm::vec3& v) const {
    float t = explodeRadius > 0.0f ? std::clamp(glm::length(v) / explodeRadius, 0.0f, 1.0f) : 1.0f;
    return minExplodePower + (maxExplodePower - minExplodePower) * t;
}

void ExplosionBox::Detonate() {
    if (hasExploded) return;
    // Set before anything is pushed, so a contact caused by the blast cannot detonate this box
    // again.
    hasExploded = true;
    GimmickTrace::Write(*this, "explode");
    const glm::vec3 centre = transform().position();
    // The search reaches half of explodeRadius, while PowerAt divides by the whole of it.
    const glm::vec3 reach(explodeRadius * 0.5f);
    using Vornik::ObjectSearcher;
    auto pins = ObjectSearcher::GetObject(ObjectSearcher::Form::Sphere, centre, reach, glm::vec3(0.0f),
                                          platform::Layers::Mask({"Target"}));
    for (platform::Collider* c : pins.value_or(std::vector<platform::Collider*>{})) {
        auto* model = c->gameObject()->GetComponent<TargetModel>();
        // The collider belongs to the pin's model; Me() leads to the pin that takes the knock.
        BaseTarget* pin = model ? model->Me() : nullptr;
        if (!pin) continue;
        // The offset is passed on at its full length, not as a unit vector.
        glm::vec3 v = pin->transform().position() - centre;
        pin->Knock(v, PowerAt(v));
    }
    auto bodies = ObjectSearcher::GetObject(ObjectSearcher::Form::Sphere, centre, reach, glm::vec3(0.0f),
                                            platform::Layers::Mask({"StageObject"}));
    for (platform::Collider* c : bodies.value_or(std::vector<platform::Collider*>{})) {
        platform::Transform* parent = c->transform().parent();
        auto* body = parent ? parent->gameObject()->GetComponent<StageObject>() : nullptr;
        // Skips colliders whose parent is no StageObject, and the box itself.
        if (!body || body->gameObject() == gameObject()) continue;
        glm::vec3 v = body->transform().position() - centre;
        body->Push(v, PowerAt(v), giveStopJudgementOnExplodedStageObj, eraseStopJudgementOnExplodedStageObj);
    }
    Explode();
}

void ExplosionBox::Explode() {
    const glm::vec3 centre = transform().position();
    if (auto* putter = Vornik::ObjectPutter::Instance())
        if (platform::SceneObject* obj =
                putter->PutObject(Vornik::SpawnerType::Effect, Vornik::ObjectType::ExplosionEffect, false))
            if (auto* effect = obj->GetComponent<Vornik::BaseEffect>()) {
                effect->Init();
                // The callback runs later and may outlive the effect object, so it holds a Ref and
                // tests it rather than keeping the raw pointer.
                platform::Ref<platform::SceneObject> handle(obj);
                effect->Play(
                    [handle] {
                        if (handle) handle->SetActive(false);
                    },
                    centre);
            }
    if (auto* sound = ThisSoundManager::Get())
        sound->Play(AudioClipType::Explode, Vornik::SoundType::SE, ThisSoundManager::Space::TwoD, 0, 0.4f);
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::MEDIUM, 0.06f, 6);
    // Ropes are let go while the box is still active; hiding it comes last.
    if (auto* hang = gameObject()->GetComponent<HangTarget3D>()) hang->ReleaseAll();
    gameObject()->SetActive(false);
}
