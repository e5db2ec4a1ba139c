#pragma once
// One virtual currency account of the player: its name, everything ever earned and the balance.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace Mabble {

class VirtualCoin {
  public:
    VirtualCoin() = default;
    explicit VirtualCoin(std::string coinKey) : key(std::move(coinKey)) {}
    VirtualCoin(const VirtualCoin&) = delete;
    VirtualCoin& operator=(const VirtualCoin&) = delete;

    const std::string& Key() const { return key; }
    std::int64_t Accumulation() const { return accumulation; }
    std::int64_t Current() const { return current; }

    // Adds a positive amount to the balance and the total (a non-positive one changes nothing).
    void EarnVirtualCoin(std::int64_t value);
    // Takes a positive amount not above the balance; false (nothing changes, no event) otherwise.
    bool SpendVirtualCoin(std::int64_t value);

    // Raised after every successful earn or spend.
    platform::Event<> OnChanged;

    void Fields(platform::FieldVisitor& v) {
        v("key", key);
        v("accumulation", accumulation);
        v("current", current);
        v.KeepUnknown(unknownMembers);
    }

  private:
    std::string key;
    std::int64_t accumulation = 0;
    std::int64_t current = 0;
    // Members a newer build stores with the account, kept for it.
    nlohmann::json unknownMembers;
};

}  // namespace Mabble
