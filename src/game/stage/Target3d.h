#pragma once
// The 3D pin. A ball hitting it hard enough (or from below), or another pin hitting it fast enough,
// throws it and counts it as knocked; so does lying upside down or leaving the play area.
#include "game/stage/BaseTarget.h"
#include "platform/core/Ref.h"

class TargetModel;

class Target3d : public BaseTarget {
  public:
    PLATFORM_COMPONENT_NAME(Target3d)

    // A ball knocks at this relative speed even from above; a pin knocks another from this speed.
    static constexpr float kBallKnockSpeed = 15.0f;
    static constexpr float kPinKnockSpeed = 10.0f;
    static constexpr float kKnockVolume = 0.6f;
    static constexpr float kToppleVolume = 0.4f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnContactEnter(const platform::Collision& collision) override;

    // What a contact does, given the other object and the relative speed of the contact.
    void OnContact(platform::SceneObject* other, float relativeSpeed);

    void OnCollide(platform::SceneObject* opp, float power) override;
    void Knock(const glm::vec3& direction, float power) override;
    void OnFrameOut() override;
    void OnLyingDown() override;
    virtual void OnKnock();

    TargetModel* Model() const { return model.get(); }
    bool isOverKnock = false;

  protected:
    // Feedback of a knock: model, camera shake, vibration.
    void KnockFeedback();
    void AddVelocity(const glm::vec3& velocity, const glm::vec3& angularVelocity);

    platform::Ref<TargetModel> model;
};

// The ordinary pin, whose look follows the selected pin skin.
class BasePin : public Target3d {
  public:
    PLATFORM_COMPONENT_NAME(BasePin)
    void OnStart() override { UpdateModel(); }
    void UpdateModel();
};

// Pays coins when knocked; they stay earned on a retry.
class GoldPin : public Target3d {
  public:
    PLATFORM_COMPONENT_NAME(GoldPin)
    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnKnock() override;
    int earnCoinAmount = 4;
};

// Pays more coins when knocked, and gives them back when its stage is retried.
class CrownPin : public BasePin {
  public:
    PLATFORM_COMPONENT_NAME(CrownPin)
    void Fields(platform::FieldVisitor& v) override;
    void OnKnock() override;
    void OnRetry() override;
    int earnCoinAmount = 30;
};
