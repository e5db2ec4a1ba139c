/*
 * Applies earnings and spendings to one account. An accepted amount changes the balance first, is
 * then logged and finally announced, so listeners already read the new balance; a refused one
 * returns before any of that.
 */
#include "sdk/storage/VirtualCoin.h"

#include <limits>

#include "sdk/storage/InGameItemLogger.h"

namespace Mabble {

namespace {
// Balances never wrap around, however much is earned.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    // Compares against max - b because a + b could itself overflow; b is at least 1 here.
    return a > max - b ? max : a + b;
}
}  // namespace

void VirtualCoin::EarnVirtualCoin(std::int64_t value) {
    if (value < 1) return;
    accumulation = SaturatingAdd(accumulation, value);
    current = SaturatingAdd(current, value);
    InGameItemLogger::Instance().GetVirtualCoin(key, value);
    OnChanged.Raise();
}

bool VirtualCoin::SpendVirtualCoin(std::int64_t value) {
    if (value < 1 || current < value) return false;
    current -= value;
    InGameItemLogger::Instance().GetVirtualCoin(key, -value);
    OnChanged.Raise();
    return true;
}

}  // namespace Mabble
