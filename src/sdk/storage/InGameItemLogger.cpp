#include "sdk/storage/InGameItemLogger.h"

namespace Mabble {

InGameItemLogger& InGameItemLogger::Instance() {
    // One per game thread: the solver plays several games at once.
    static thread_local InGameItemLogger logger;
    return logger;
}

void InGameItemLogger::GetItem(std::string_view itemType, std::string_view itemId, std::int64_t count) {
    if (count == 0) return;
    const bool got = count > 0;
    const auto& omitted = got ? logOmmitTypeForGet : logOmmitTypeForConsume;
    if (omitted.contains(itemType)) return;
    std::string type(itemType);
    onItemEvent.Raise(
        InGameItemEvent{type + (got ? "_get" : "_consume"), type + "_id", std::string(itemId), count});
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
    GetVirtualCoin(coinType, -coin);
}

}  // namespace Mabble
