#pragma once
// Owns the floating words of praise: each pops up above the screen point of a world position,
// drifts upwards at a slant, squashes, holds and fades (1.4 s in all).
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace Vornik {
class Spawner;
}

class PraiseManager : public Vornik::SingletonComponent<PraiseManager> {
  public:
    PLATFORM_COMPONENT_NAME(PraiseManager)
    static constexpr float kRiseSeconds = 0.4f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kStartOffset = 200.0f;  // screen units from the point, along the drift
    static constexpr float kRise = 130.0f;
    static constexpr float kEffectSeconds = kRiseSeconds + 2 * kSquashSeconds + kHoldSeconds + kFadeSeconds;

    void Fields(platform::FieldVisitor& v) override;
    void Praise(const glm::vec3& worldPos, const std::string& text);

    platform::Ref<Vornik::Spawner> textSpawner;

  private:
    std::mt19937 random_{4127u};
    int streak_ = -1;  // praises in a row while the previous word still floats
    float lastPraiseTime_ = 0.0f;
};
