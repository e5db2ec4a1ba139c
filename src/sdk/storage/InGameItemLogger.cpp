/*
 * Turns item gains and uses into one signed count that runs through GetItem, where the sign picks
 * the kind of report. Each report goes out twice: first to the onItemEvent listeners, then to
 * AnalyticsManager under a key cached per item type and kind. The convenience methods only fill in
 * the type or flip the sign.
 */
#include "sdk/storage/InGameItemLogger.h"

#include <algorithm>
#include <limits>
#include <map>

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/DefaultEventKeys.h"

namespace Mabble {

InGameItemLogger& InGameItemLogger::Instance() {
    // One per game thread: the solver plays several games at once.
    static thread_local InGameItemLogger logger;
    // Listeners and omitted types belong to the calling thread's logger; other threads don't see
    // them.
    return logger;
}

void InGameItemLogger::GetItem(std::string_view itemType, std::string_view itemId, std::int64_t count) {
    if (count == 0) return;
    const bool got = count > 0;
    const auto& omitted = got ? logOmmitTypeForGet : logOmmitTypeForConsume;
    // An omitted type skips both the listeners and the analytics event.
    if (omitted.contains(itemType)) return;
    std::string type(itemType);
    onItemEvent.Raise(
        InGameItemEvent{type + (got ? "_get" : "_consume"), type + "_id", std::string(itemId), count});
    // One key object per item type and kind, made on first use.
    static thread_local std::map<std::string, EventKey<std::string, std::int32_t>, std::less<>> keys;
    // The prefix keeps the two kinds apart, as "get:skin" and "consume:skin" need different event
    // keys.
    std::string slot = (got ? "get:" : "consume:") + type;
    auto it = keys.find(slot);
    if (it == keys.end())
        it = keys.emplace(slot, got ? DefaultEventKeys::CreateGetAnyItemEventKey(type)
                                    : DefaultEventKeys::CreateConsumeAnyItemEventKey(type)).first;
    // The analytics parameter is 32-bit, so 3,000,000,000 is sent as 2,147,483,647; listeners
    // above received the full count.
    auto quantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    AnalyticsManager::Instance().SendEvent(it->second, std::string(itemId), quantity);
}

void InGameItemLogger::ConsumeItem(std::string_view itemType, std::string_view itemId, std::int64_t count) {
    GetItem(itemType, itemId, -count);
}

void InGameItemLogger::GetSkin(std::string_view skinId) {
    GetItem(InGameItemTypes::Skin, skinId, 1);
}

void InGameItemLogger::GetVirtualCoin(std::string_view coinType, std::int64_t coin) {
    GetItem(InGameItemTypes::VirtualCoin, coinType, coin);
}

void InGameItemLogger::ConsumeVirtualCoin(std::string_view coinType, std::int64_t coin) {
    // Spending 5 coins arrives in GetItem as -5 and is reported as "virtualcoin_consume".
    GetVirtualCoin(coinType, -coin);
}

}  // namespace Mabble
