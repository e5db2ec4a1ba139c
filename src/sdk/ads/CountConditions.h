#pragma once
// Leaves that compare a play count with a configured number: the live count on the left, so
// Greater means more games than `count`.
#include <cstdint>

#include "sdk/ads/Calculator.h"
#include "sdk/ads/Condition.h"

namespace Mabble {

class CountCondition : public Condition {
  public:
    CountCondition(std::int32_t count, Calculator::CompareOperation compare) : count(count), compare(compare) {}
    bool IsSatisfied() const override { return Calculator::Calculate(LiveCount(), compare, count); }
    std::string ToString() const override;

  protected:
    virtual std::int32_t LiveCount() const = 0;

  private:
    std::int32_t count;
    Calculator::CompareOperation compare;
};

// Games played since the game was installed.
class PlayCountFromInstallCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;

  protected:
    std::int32_t LiveCount() const override;
};

// Games played since this run of the game started.
class PlayCountFromOpenCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;

  protected:
    std::int32_t LiveCount() const override;
};

// Games played since the last interstitial closed (all of them before the first one).
class PlayCountFromLastInterstitialAdCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;

  protected:
    std::int32_t LiveCount() const override;
};

}  // namespace Mabble
