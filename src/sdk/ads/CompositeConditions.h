#pragma once
// The inner nodes of a show condition. Children are evaluated left to right and stop as soon as the
// answer is known, so a probability leaf after an interval leaf draws only when the interval passes.
#include <vector>

#include "sdk/ads/Condition.h"

namespace Mabble {

// Every child satisfied; true when there are none. Null children are dropped.
class AllCondition : public Condition {
  public:
    explicit AllCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() const override;
    std::string ToString() const override;

  private:
    std::vector<ConditionPtr> conditions;
};

// Some child satisfied; false when there are none. Null children are dropped.
class AnyCondition : public Condition {
  public:
    explicit AnyCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() const override;
    std::string ToString() const override;

  private:
    std::vector<ConditionPtr> conditions;
};

// The opposite of the child; with no child it stands over a satisfied one, so it never passes.
class NotCondition : public Condition {
  public:
    explicit NotCondition(ConditionPtr condition);
    bool IsSatisfied() const override { return !condition->IsSatisfied(); }
    std::string ToString() const override { return "[NotCondition" + condition->ToString() + "]"; }

  private:
    ConditionPtr condition;
};

}  // namespace Mabble
