/*
 * Applies an operator picked by value and gives the texts that name it. Each switch returns from
 * its known cases, so only an unknown value reaches the report and the fallback below it.
 */
#include "sdk/ads/Calculator.h"

#include "platform/core/Log.h"

namespace Mabble {

bool Calculator::Calculate(bool value1, BooleanOperation operation, bool value2) {
    switch (operation) {
        case BooleanOperation::And:
            // Both operands are plain values worked out by the caller, so nothing is skipped when
            // the first one decides the answer.
            return value1 && value2;
        case BooleanOperation::Or:
            return value1 || value2;
        case BooleanOperation::Xor:
            return value1 != value2;
    }
    ReportUnexpectedOperation(static_cast<std::int32_t>(operation));
    return true;
}

// The views point at string literals, so callers may keep them for as long as they like.
std::string_view Calculator::ToMarkString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal:
            return "==";
        case CompareOperation::NotEqual:
            return "!=";
        case CompareOperation::Greater:
            return ">";
        case CompareOperation::Less:
            return "<";
        case CompareOperation::GreaterThanOrEqualTo:
            return ">=";
        case CompareOperation::LessThanOrEqualTo:
            return "<=";
    }
    ReportUnexpectedOperation(static_cast<std::int32_t>(operation));
    return "";
}

std::string_view Calculator::ToShortString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal:
            return "EQ";
        case CompareOperation::NotEqual:
            return "NOT";
        case CompareOperation::Greater:
            return "GT";
        case CompareOperation::Less:
            return "LT";
        case CompareOperation::GreaterThanOrEqualTo:
            return "GTE";
        case CompareOperation::LessThanOrEqualTo:
            return "LTE";
    }
    ReportUnexpectedOperation(static_cast<std::int32_t>(operation));
    return "";
}

// Built on the first call and shared afterwards; the reference stays valid until the program ends.
const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> list;
        // Relies on the enumerators running from 0 without gaps and on LessThanOrEqualTo being the
        // last, so that index 4 holds ">=". An operator added after it would be left out until
        // this bound changes.
        for (int i = 0; i <= static_cast<int>(CompareOperation::LessThanOrEqualTo); ++i)
            list.emplace_back(ToMarkString(static_cast<CompareOperation>(i)));
        return list;
    }();
    return marks;
}

void Calculator::ReportUnexpectedOperation(std::int32_t value) {
    platform::Log::Errorf("unexpected operation type {}", value);
}

}  // namespace Mabble
