#pragma once
// The player's record on this install: play statistics, custom parameters and virtual coin
// accounts. It is stored as one encrypted JSON entry ("UserData") by the user data manager.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "sdk/storage/LocalDateTime.h"
#include "sdk/storage/VirtualCoin.h"

namespace Mabble {

struct ExtensionValue {
    int Best = 0;
    int Total = 0;
    void Fields(platform::FieldVisitor& v) {
        v("Best", Best);
        v("Total", Total);
        v.KeepUnknown(unknownMembers);
    }
    nlohmann::json unknownMembers{};  // a newer build's, kept for it
};

class UserData {
  public:
    int TotalGames = 0;
    int TotalLoginDays = 0;
    int ContinuousLoginDays = 0;
    // Local date-times; the minimum date means "never".
    std::string firstLongDateString = LocalDateTime::MinValue().ToText();
    std::string lastLongDateString = LocalDateTime::MinValue().ToText();
    int BestScore = 0;
    int TotalScore = 0;
    int TotalContinues = 0;
    std::vector<std::string> ExtensionValueKeys;
    std::vector<ExtensionValue> ExtensionValues;
    // Shared, so whoever holds an account keeps a valid one however the list grows.
    std::vector<std::shared_ptr<VirtualCoin>> VirtualCoins;

    // A text that does not parse reads as the minimum date.
    LocalDateTime FirstLoginDate() const;
    void SetFirstLoginDate(const LocalDateTime& date) { firstLongDateString = date.ToText(); }
    LocalDateTime LastLoginDate() const;
    void SetLastLoginDate(const LocalDateTime& date) { lastLongDateString = date.ToText(); }

    bool HasKey(std::string_view name) const;
    std::optional<ExtensionValue> operator[](std::string_view name) const;
    // Replaces the value of a known name, or appends the name and value.
    void AddValue(std::string_view name, const ExtensionValue& value);
    int GetBest(std::string_view name, int defaultValue) const;
    int GetTotal(std::string_view name, int defaultValue) const;

    // The account of that name, or nothing.
    std::shared_ptr<VirtualCoin> FindVirtualCoin(std::string_view key) const;

    // Members a newer build stores in the record: kept, so its data survives a run of this one.
    nlohmann::json unknownMembers;

    void Fields(platform::FieldVisitor& v);

  private:
    std::optional<std::size_t> IndexOf(std::string_view name) const;
};

}  // namespace Mabble
