#pragma once
// A yes/no answer that may not have been given yet.
#include <cstdint>

namespace Mabble {

enum class Ternary : std::int32_t { False = -1, Undefined = 0, True = 1 };

inline const char* ToString(Ternary t) {
    return t == Ternary::True ? "True" : t == Ternary::False ? "False" : "Undefined";
}

// A stored integer as a Ternary; anything but -1 and 1 is Undefined.
inline Ternary TernaryFromInt(std::int64_t value) {
    return value == 1 ? Ternary::True : value == -1 ? Ternary::False : Ternary::Undefined;
}

}  // namespace Mabble
