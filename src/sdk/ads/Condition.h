#pragma once
// Whether an advert may show now: a tree of these, one per placement key, evaluated afresh on
// every request. The constant and wrapped leaves are here; the others have their own files.
#include <functional>
#include <memory>
#include <string>

namespace Mabble {

class Condition {
  public:
    virtual ~Condition() = default;
    virtual bool IsSatisfied() const = 0;
    // The tree as logs print it.
    virtual std::string ToString() const { return "[Condition]"; }
};

using ConditionPtr = std::shared_ptr<const Condition>;

class SatisfiedCondition : public Condition {
  public:
    bool IsSatisfied() const override { return true; }
    std::string ToString() const override { return "[SatisfiedCondition]"; }
};

class NonSatisfiedCondition : public Condition {
  public:
    bool IsSatisfied() const override { return false; }
    std::string ToString() const override { return "[NonSatisfiedCondition]"; }
};

// A rule the game computes itself; an empty function never allows the advert.
class WrappedCondition : public Condition {
  public:
    explicit WrappedCondition(std::function<bool()> func) : func(std::move(func)) {}
    bool IsSatisfied() const override { return func && func(); }
    std::string ToString() const override { return "[WrappedCondition]"; }

  private:
    std::function<bool()> func;
};

}  // namespace Mabble
