/*
 * Steps four 32-bit words of state and turns one step into a small number by reading a single
 * decimal digit of it, so GetRand stays within 0 to 9.
 */
#include "framework/time/Xorshift.h"

#include <chrono>

namespace Vornik {

Xorshift::Xorshift(std::uint32_t seed) : x(123456789u), y(362436069u), z(521288629u), w(seed) {}

// The clock is counted in 100-nanosecond ticks and cut to its low 32 bits.
Xorshift::Xorshift()
    : Xorshift(static_cast<std::uint32_t>(
          std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
              std::chrono::system_clock::now().time_since_epoch())
              .count())) {}

std::uint32_t Xorshift::Next() {
    std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int Xorshift::GetDigit(std::uint32_t num, int digitNum) {
    int k = digitNum >= 1 ? digitNum : 1;
    for (int i = 0; i < k; ++i) num /= 10;
    return static_cast<int>(num % 10);
}

// With randomId 3, position 2 is read: a value of 98765 gives 7, and max 4 turns that into 3.
int Xorshift::GetRand(int max, int randomId) {
    int k = randomId - 1 >= 1 ? randomId - 1 : 1;
    int d = GetDigit(Next(), k);
    return max == 0 ? d : d % max;
}

}  // namespace Vornik
