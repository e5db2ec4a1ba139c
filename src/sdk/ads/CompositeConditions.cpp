/*
 * Combines child conditions into one answer and one log text. Null children are removed or
 * replaced during construction, so the later evaluation and printing use each child without a
 * check.
 */
#include "sdk/ads/CompositeConditions.h"

#include <algorithm>

namespace Mabble {

namespace {

std::vector<ConditionPtr> WithoutNulls(std::vector<ConditionPtr> conditions) {
    // The remaining children keep their order, which is also the order of evaluation.
    std::erase(conditions, nullptr);
    return conditions;
}

// Two children give "[AllCondition([SatisfiedCondition],[NonSatisfiedCondition])]"; none gives
// "[AllCondition()]".
std::string Joined(const char* name, const std::vector<ConditionPtr>& conditions) {
    std::string text = std::string("[") + name + "(";
    for (std::size_t i = 0; i < conditions.size(); ++i) text += (i ? "," : "") + conditions[i]->ToString();
    return text + ")]";
}

}  // namespace

AllCondition::AllCondition(std::vector<ConditionPtr> conditions) : conditions(WithoutNulls(std::move(conditions))) {}

bool AllCondition::IsSatisfied() const {
    return std::all_of(conditions.begin(), conditions.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AllCondition::ToString() const { return Joined("AllCondition", conditions); }

AnyCondition::AnyCondition(std::vector<ConditionPtr> conditions) : conditions(WithoutNulls(std::move(conditions))) {}

bool AnyCondition::IsSatisfied() const {
    return std::any_of(conditions.begin(), conditions.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AnyCondition::ToString() const { return Joined("AnyCondition", conditions); }

// Inside the initialiser the name means the parameter, not the member.
NotCondition::NotCondition(ConditionPtr condition)
    : condition(condition ? std::move(condition) : std::make_shared<SatisfiedCondition>()) {}

}  // namespace Mabble
