/*
 * Scales double vectors to unit length and prints them; the text rounds, so 0.000001 shows as
 * 0.00000.
 */
#include "game/cut/DVector3.h"

#include <cmath>

#include <fmt/format.h>

DVector3 DVector3::normalized() const {
    double length = std::sqrt(sqrMagnitude());
    return {x / length, y / length, z / length};
}

std::string DVector3::ToString() const {
    return fmt::format("({:.5f}, {:.5f}, {:.5f})", x, y, z);
}
