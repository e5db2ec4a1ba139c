#pragma once
// Comparison and boolean operators that designers pick in data, with the marks logs print for them.
// An operator value outside its enumeration is logged; comparisons then pass and texts are empty,
// so a bad value never blocks the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Mabble {

class Calculator {
  public:
    enum class CompareOperation : std::int32_t {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        Less = 3,
        GreaterThanOrEqualTo = 4,
        LessThanOrEqualTo = 5,
    };
    enum class BooleanOperation : std::int32_t { And = 0, Or = 1, Xor = 2 };

    // The live value stands on the left: Greater means value1 > value2.
    template <class T>
    static bool Calculate(const T& value1, CompareOperation operation, const T& value2) {
        switch (operation) {
            case CompareOperation::Equal:
                return value1 == value2;
            case CompareOperation::NotEqual:
                return !(value1 == value2);
            case CompareOperation::Greater:
                return value1 > value2;
            case CompareOperation::Less:
                return value1 < value2;
            case CompareOperation::GreaterThanOrEqualTo:
                return value1 >= value2;
            case CompareOperation::LessThanOrEqualTo:
                return value1 <= value2;
        }
        ReportUnexpectedOperation(static_cast<std::int32_t>(operation));
        return true;
    }
    static bool Calculate(bool value1, BooleanOperation operation, bool value2);

    // "==", "!=", ">", "<", ">=", "<=".
    static std::string_view ToMarkString(CompareOperation operation);
    // "EQ", "NOT", "GT", "LT", "GTE", "LTE".
    static std::string_view ToShortString(CompareOperation operation);
    // The marks of every compare operation in value order.
    static const std::vector<std::string>& MarkStringListOfCompareOp();

  private:
    static void ReportUnexpectedOperation(std::int32_t value);
};

}  // namespace Mabble
