#pragma once
// The burst of coins of a payout: each coin springs from the centre to a random point of a circle,
// holds a moment and, when gatherToIcon is set, flies to the coin counter, which gives a light
// pulse as it lands.
#include <random>

#include "framework/placement/Spawner.h"
#include "platform/core/Asset.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/UiParts.h"

class GetCoinEffect : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(GetCoinEffect)
    static constexpr float kBurstDuration = 0.45f;
    static constexpr float kMinHold = 0.05f;
    static constexpr float kMaxHold = 0.175f;
    static constexpr float kGatherDuration = 0.3f;
    static constexpr float kCoinVolume = 0.5f;
    // Where the coin counter sits when no gather point is set, as parts of the screen.
    static constexpr float kCounterX = 0.9f;
    static constexpr float kCounterY = 0.92f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Spawns `amount` coins at the centre and sends each on its way.
    void PlayEffect(int amount);
    virtual void PlayAnimation(Vornik::ImageParts* target, const glm::vec3& start);

    // Coins that have landed on the counter (or ended their burst) since the scene started.
    int ArrivedCount() const { return arrivedCount; }
    Vornik::Spawner* spawner() const { return spawner_.get(); }

    float circleDistance = 250.0f;
    bool gatherToIcon = false;
    platform::Ref<Vornik::UiParts> gatherPoint;
    platform::Asset<platform::AnimationCurve> gatherCurve;

  private:
    glm::vec2 GatherTarget() const;
    glm::vec2 RandomInUnitDisc();

    platform::Ref<Vornik::Spawner> spawner_;
    // Fixed seed: the same run gives the same burst.
    std::mt19937 random{20261223u};
    int arrivedCount = 0;
};
