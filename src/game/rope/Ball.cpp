/*
 * Sets up the ball's rigid body and dresses it in a skin model. The collider sits on the model
 * rather than on the ball, so each change of skin rebuilds both. Init() does the physics setup and
 * the first dressing; UpdateBallSkin() can be called again later.
 */
#include "game/rope/Ball.h"

#include "game/rope/BallModel.h"
#include "game/skin/SkinDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void Ball::Fields(platform::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("mass", mass);
    v("ballMat", ballMat);
    v("ignoreFrameOut", ignoreFrameOut);
    v("defaultModel", defaultModel);
}

void Ball::Init() {
    if (myRb) {
        myRb->SetAngularVelocity({0.0f, 0.0f, 0.0f});
        myRb->SetAngularDrag(0.01f);
        myRb->SetMass(mass);
        // Keeps the ball in the plane of play, since only movement along z is frozen.
        myRb->SetConstraints(platform::RigidbodyConstraints::FreezePositionZ);
    }
    UpdateBallSkin();
}

platform::Asset<platform::Template> Ball::CurrentSkinModel() const {
    if (auto* skins = SkinDataManager::Find())
        if (auto skin = skins->GetCurrentSkin()) return skin;
    return defaultModel;
}

void Ball::UpdateBallSkin() {
    // The old collider goes with its model. If no new model can be made, the ball is left without
    // either.
    if (ballModel) platform::Destroy(ballModel->gameObject());
    ballModel.reset();
    auto model = CurrentSkinModel();
    if (!model) {
        platform::Log::Errorf("Ball '{}' has no skin model to wear", gameObject()->name());
        return;
    }
    platform::SceneObject* obj = platform::Instantiate(model, &transform());
    if (!obj) return;
    platform::Trace::Write("ball_model", {{"model", model.path()}});
    obj->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* collider = obj->AddComponent<platform::SphereCollider>();
    ballModel = obj->GetComponent<BallModel>();
    if (!ballModel) ballModel = obj->AddComponent<BallModel>();
    // A radius of 0.5 fits a model one unit across, and UpdateSize() then scales model and
    // collider together. Models with needReSize off keep the collider's own radius and centre.
    if (ballModel->needReSize) {
        collider->SetRadius(0.5f);
        collider->SetCenter({0.0f, 0.0f, 0.0f});
    }
    if (ballMat) collider->SetMaterial(ballMat);
    ballModel->UpdateSize(radius);
    // The tag belongs to the model, so it has to be cleared again on every new one.
    if (ignoreFrameOut) ballModel->IgnoreFrameOut();
}

void Ball::UpdateBallModelState(bool isEnable) {
    if (ballModel) ballModel->SetEnabled(isEnable);
}

PLATFORM_COMPONENT(Ball)
