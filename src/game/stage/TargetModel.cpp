#include "game/stage/TargetModel.h"

#include "game/skin/PinSkinDataManager.h"
#include "game/skin/ShopSkin.h"
#include "game/stage/BaseTarget.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/Resources.h"
#include "platform/core/Trace.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/RendererComponent.h"

PLATFORM_COMPONENT(TargetModel)
PLATFORM_COMPONENT(GoldPinModel)
PLATFORM_COMPONENT(TargetPinRenderer)

void TargetModel::Fields(platform::FieldVisitor& v) {
    v("onCollideMat", onCollideMat);
    v("isReplica", isReplica);
    v("defaultModel", defaultModel);
    v("defaultHeightOffset", defaultHeightOffset);
    v("defaultBaseScale", defaultBaseScale);
}

void TargetModel::OnCreate() {
    if (isReplica) return;
    platform::Transform* parent = transform().parent();
    me = parent ? parent->gameObject()->GetComponent<BaseTarget>() : nullptr;
    // A placeholder mesh on the model object is never shown: the skin model is (ChangeModel).
    if (auto* placeholder = gameObject()->GetComponent<platform::RendererComponent>())
        placeholder->SetEnabled(false);
}

void GoldPinModel::OnCreate() {
    platform::Transform* parent = transform().parent();
    me = parent ? parent->gameObject()->GetComponent<BaseTarget>() : nullptr;
    // A renderer on the model object reports through OnBecameInvisible; a look built from child
    // objects is watched on its first renderer.
    if (gameObject()->GetComponent<platform::RendererComponent>()) return;
    if (auto* look = gameObject()->GetComponentInChildren<platform::RendererComponent>(true))
        WatchLook(look->gameObject());
}

void TargetModel::OnCollide() {
    // The knocked pin tumbles on a capsule with its own material.
    if (auto* collider = gameObject()->GetComponent<platform::Collider>()) collider->SetEnabled(false);
    auto* capsule = gameObject()->AddComponent<platform::CapsuleCollider>();
    if (onCollideMat) capsule->SetMaterial(onCollideMat);
}

platform::Asset<platform::Template> TargetModel::CurrentSkinModel() const {
    if (auto* skins = PinSkinDataManager::Find())
        if (auto skin = skins->GetCurrentSkin()) return skin;
    return defaultModel;
}

void TargetModel::ChangeModel() {
    if (isReplica) return;
    platform::Asset<platform::Template> skin = CurrentSkinModel();
    if (!skin) {
        platform::Log::Errorf("pin model '{}' has no skin model to wear", gameObject()->name());
        return;
    }
    if (modelTrans) {
        // The old look is going: its leaving the view must not count the pin as out.
        if (auto* watch = modelTrans->GetComponent<TargetPinRenderer>()) watch->IsIgnore = true;
        platform::Destroy(modelTrans.get());
    }
    platform::SceneObject* look = platform::Instantiate(skin, &transform());
    if (!look) return;
    platform::Trace::Write("pin_model", {{"model", skin.path()}});
    float height = defaultHeightOffset;
    glm::vec3 scale = defaultBaseScale;
    if (auto* shopPin = look->GetComponent<ShopPin>()) {
        // A pin skin sets its own place and size, and may hand out one of its model variants.
        height = shopPin->diffHeight;
        scale = shopPin->baseScale;
        if (auto variant = shopPin->GetPin()) {
            platform::Destroy(look);
            look = platform::Instantiate(variant, &transform());
            if (!look) return;
        }
    }
    look->transform().SetLocalPosition({0.0f, height, 0.0f});
    look->transform().SetLocalScale(scale);
    modelTrans = look;
    WatchLook(look);
}

void TargetModel::WatchLook(platform::SceneObject* look) {
    platform::Ref<TargetModel> self(this);
    look->AddComponent<TargetPinRenderer>()->Init([self] {
        if (self) self->OnFrameOut();
    });
}

void TargetModel::OnFrameOut() {
    if (isReplica || !me || !me->gameObject()->activeInHierarchy()) return;
    me->OnFrameOut();
    me->gameObject()->SetActive(false);
}
