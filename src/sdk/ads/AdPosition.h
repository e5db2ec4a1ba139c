/*
 * Numbers the seven banner places from the top row down and sorts them into rows.
 */
#pragma once
// Where a banner sits on the screen.
#include <vector>

#include "platform/core/Fields.h"

namespace Mabble {

enum class AdPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6
};

// Centered is in neither row: both IsTop and IsBottom return false for it, so a false IsTop does
// not mean bottom. A new position must be added to the matching test by hand.
inline bool IsTop(AdPosition p) {
    return p == AdPosition::TopLeft || p == AdPosition::TopCenter || p == AdPosition::TopRight;
}
inline bool IsBottom(AdPosition p) {
    return p == AdPosition::BottomLeft || p == AdPosition::BottomCenter || p == AdPosition::BottomRight;
}

}  // namespace Mabble

template <>
struct platform::EnumNames<Mabble::AdPosition> {
    // Pairs each value with its text name; a new position needs an entry here too.
    static inline const std::vector<std::pair<Mabble::AdPosition, const char*>> names{
        {Mabble::AdPosition::TopLeft, "TopLeft"},         {Mabble::AdPosition::TopCenter, "TopCenter"},
        {Mabble::AdPosition::TopRight, "TopRight"},       {Mabble::AdPosition::Centered, "Centered"},
        {Mabble::AdPosition::BottomLeft, "BottomLeft"},   {Mabble::AdPosition::BottomCenter, "BottomCenter"},
        {Mabble::AdPosition::BottomRight, "BottomRight"}};
};
