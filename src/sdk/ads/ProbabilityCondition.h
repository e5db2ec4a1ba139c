#pragma once
// Passes at random with the given rate, drawn anew at every evaluation.
#include <functional>

#include "sdk/ads/Condition.h"

namespace Mabble {

class ProbabilityCondition : public Condition {
  public:
    // The rate is clamped to 0..1.
    explicit ProbabilityCondition(float rate);
    bool IsSatisfied() const override;
    std::string ToString() const override;
    float Rate() const { return rate; }

    // Uniform numbers in [0, 1]; tests replace it to pin the draw.
    std::function<float()> random;

  private:
    float rate;
};

}  // namespace Mabble
