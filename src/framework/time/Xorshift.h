#pragma once
// Marsaglia's xorshift128: a small seedable generator whose sequence is the same on every device.
#include <cstdint>

namespace Vornik {

class Xorshift {
  public:
    explicit Xorshift(std::uint32_t seed);
    // Seeded from the local clock.
    Xorshift();

    std::uint32_t Next();
    // The decimal digit of `num` at position `digitNum` from the right (0-based); positions below
    // 1 read position 1.
    static int GetDigit(std::uint32_t num, int digitNum);
    // A digit of the next value (position randomId - 1, at least 1) modulo `max`; the digit
    // itself when `max` is 0.
    int GetRand(int max, int randomId);

    std::uint32_t x, y, z, w;
};

}  // namespace Vornik
