#pragma once
// The model child of a pin: shows the pin skin, changes collider when knocked, and reports the pin
// as out of play when it leaves every camera's view.
#include <functional>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicMaterial.h"

class BaseTarget;

class TargetModel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TargetModel)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnBecameInvisible() override { OnFrameOut(); }

    BaseTarget* Me() const { return me.get(); }
    platform::SceneObject* ModelTrans() const { return modelTrans.get(); }
    virtual void OnCollide();
    virtual void ChangeModel();
    void OnFrameOut();

  protected:
    // The skin model worn, where it sits on the model object and how it is scaled.
    // The worn pin skin, or defaultModel when no skin manager or table holds one.
    virtual platform::Asset<platform::Template> CurrentSkinModel() const;
    // Watches `look` (an object with a renderer): when no camera sees it any more, the pin is out.
    void WatchLook(platform::SceneObject* look);

    platform::Ref<BaseTarget> me;
    platform::Ref<platform::SceneObject> modelTrans;
    platform::Asset<platform::PhysicMaterial> onCollideMat;  // of the collider used after the knock
    bool isReplica = false;
    // The pin model worn while no pin skin is chosen (the skin tables hand out the others).
    platform::Asset<platform::Template> defaultModel;
    float defaultHeightOffset = 0.0f;
    glm::vec3 defaultBaseScale{1.0f};
};

// The gold pin's model keeps its own look (on the model object or its children): it does not follow
// the pin skin.
class GoldPinModel : public TargetModel {
  public:
    PLATFORM_COMPONENT_NAME(GoldPinModel)
    void OnCreate() override;
    void ChangeModel() override {}
};

// Added to a shown skin model: reports when it stops being visible to every camera.
class TargetPinRenderer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TargetPinRenderer)

    void Init(std::function<void()> action) { onBecameInvisibleAciton = std::move(action); }
    void OnBecameInvisible() override {
        if (!IsIgnore && onBecameInvisibleAciton) onBecameInvisibleAciton();
    }

    bool IsIgnore = false;
    std::function<void()> onBecameInvisibleAciton;
};
