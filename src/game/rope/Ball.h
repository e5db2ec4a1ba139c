#pragma once
// The player's ball: a heavy sphere whose look and collider come from the current ball skin.
#include "game/rope/HangTarget3D.h"
#include "platform/core/Asset.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicMaterial.h"

class BallModel;

class Ball : public HangTarget3D {
  public:
    PLATFORM_COMPONENT_NAME(Ball)
    float mass = 10.0f;
    platform::Asset<platform::PhysicMaterial> ballMat;
    bool ignoreFrameOut = false;
    platform::Ref<BallModel> ballModel;
    // The model worn while no skin is chosen (the skin tables hand out the others).
    platform::Asset<platform::Template> defaultModel;

    void Fields(platform::FieldVisitor& v) override;
    void Init() override;
    void UpdateBallSkin();
    void SetUp() { UpdateBallSkin(); }
    void UpdateBallModelState(bool isEnable);

  protected:
    // The model of the worn ball skin; defaultModel when no skin manager or table holds one.
    virtual platform::Asset<platform::Template> CurrentSkinModel() const;
};
