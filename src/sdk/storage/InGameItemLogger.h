#pragma once
// Reports items the player gets or uses up (skins, coins) as item events: "<type>_get" or
// "<type>_consume" with the parameter "<type>_id" = the item's id and the quantity. The events are
// raised on onItemEvent, which the analytics side forwards to its services.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace Mabble {

namespace InGameItemTypes {
inline constexpr std::string_view Skin = "skin";
inline constexpr std::string_view VirtualCoin = "virtualcoin";
}  // namespace InGameItemTypes

struct InGameItemEvent {
    std::string name;         // "virtualcoin_get", "skin_get", "virtualcoin_consume", ...
    std::string idParameter;  // "virtualcoin_id", ...
    std::string itemId;
    std::int64_t quantity = 0;  // negative for a consumption
};

class InGameItemLogger {
  public:
    static constexpr std::string_view DefaultCoinType = "default";

    static InGameItemLogger& Instance();

    // Count 0 reports nothing; a positive count is a "get", a negative one a "consume", each unless
    // the type is left out of that kind of report.
    void GetItem(std::string_view itemType, std::string_view itemId, std::int64_t count);
    void ConsumeItem(std::string_view itemType, std::string_view itemId, std::int64_t count);
    void GetSkin(std::string_view skinId);
    void GetVirtualCoin(std::string_view coinType, std::int64_t coin);
    void GetVirtualCoin(std::int64_t coin) { GetVirtualCoin(DefaultCoinType, coin); }
    void ConsumeVirtualCoin(std::string_view coinType, std::int64_t coin);
    void ConsumeVirtualCoin(std::int64_t coin) { ConsumeVirtualCoin(DefaultCoinType, coin); }

    std::set<std::string, std::less<>>& LogOmmitTypeForGet() { return logOmmitTypeForGet; }
    std::set<std::string, std::less<>>& LogOmmitTypeForConsume() { return logOmmitTypeForConsume; }

    platform::Event<const InGameItemEvent&> onItemEvent;

  private:
    std::set<std::string, std::less<>> logOmmitTypeForGet;
    std::set<std::string, std::less<>> logOmmitTypeForConsume;
};

}  // namespace Mabble
