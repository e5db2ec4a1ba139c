/*
 * Answers lookups on a player's record and maps the record to its stored fields. Named extension
 * values live in two parallel lists, names and values, paired by index, and the lookups and
 * AddValue find a name through IndexOf. Fields serves both loading and saving, with the coin
 * accounts passing through a temporary list in each direction.
 */
#include "sdk/storage/UserData.h"

#include <algorithm>

namespace Mabble {

namespace {
// The stored form of one account; it shares the account itself, so loading creates new accounts and
// saving writes the live ones.
struct StoredCoin {
    // The fresh account gives a load something to fill; when saving, it is replaced by the live
    // one.
    std::shared_ptr<VirtualCoin> coin = std::make_shared<VirtualCoin>();
    void Fields(platform::FieldVisitor& v) { coin->Fields(v); }
};
}  // namespace

// The date is kept as text and parsed on each call; an empty or malformed text gives the minimum
// value.
LocalDateTime UserData::FirstLoginDate() const {
    return LocalDateTime::Parse(firstLongDateString).value_or(LocalDateTime::MinValue());
}

LocalDateTime UserData::LastLoginDate() const {
    return LocalDateTime::Parse(lastLongDateString).value_or(LocalDateTime::MinValue());
}

std::optional<std::size_t> UserData::IndexOf(std::string_view name) const {
    auto it = std::find(ExtensionValueKeys.begin(), ExtensionValueKeys.end(), name);
    if (it == ExtensionValueKeys.end()) return std::nullopt;
    auto index = static_cast<std::size_t>(it - ExtensionValueKeys.begin());
    // A record edited by hand may have lists of different lengths: a name without a value is absent.
    if (index >= ExtensionValues.size()) return std::nullopt;
    return index;
}

bool UserData::HasKey(std::string_view name) const {
    return IndexOf(name).has_value();
}

// Gives a copy, so changing it does not change the record; AddValue writes it back.
std::optional<ExtensionValue> UserData::operator[](std::string_view name) const {
    if (auto index = IndexOf(name)) return ExtensionValues[*index];
    return std::nullopt;
}

void UserData::AddValue(std::string_view name, const ExtensionValue& value) {
    if (auto index = IndexOf(name)) {
        ExtensionValues[*index] = value;
        return;
    }
    // Cuts both lists to the shorter length so the new pair shares one index: three names and two
    // values become two of each, and the new pair lands at index 2 in both.
    ExtensionValueKeys.resize(std::min(ExtensionValueKeys.size(), ExtensionValues.size()));
    ExtensionValues.resize(ExtensionValueKeys.size());
    ExtensionValueKeys.emplace_back(name);
    ExtensionValues.push_back(value);
}

// The default is for an absent name only; a stored Best of 0 is returned as 0.
int UserData::GetBest(std::string_view name, int defaultValue) const {
    auto value = (*this)[name];
    return value ? value->Best : defaultValue;
}

int UserData::GetTotal(std::string_view name, int defaultValue) const {
    auto value = (*this)[name];
    return value ? value->Total : defaultValue;
}

std::shared_ptr<VirtualCoin> UserData::FindVirtualCoin(std::string_view key) const {
    // Null accounts are skipped, and the first match wins if a key occurs twice.
    for (const auto& coin : VirtualCoins)
        if (coin && coin->Key() == key) return coin;
    return nullptr;
}

void UserData::Fields(platform::FieldVisitor& v) {
    v("TotalGames", TotalGames);
    v("TotalLoginDays", TotalLoginDays);
    v("ContinuousLoginDays", ContinuousLoginDays);
    v("firstLongDateString", firstLongDateString);
    v("lastLongDateString", lastLongDateString);
    v("BestScore", BestScore);
    v("TotalScore", TotalScore);
    v("TotalContinues", TotalContinues);
    v("ExtensionValueKeys", ExtensionValueKeys);
    v("ExtensionValues", ExtensionValues);
    // Filled from the live accounts before the visit when saving, left empty for the visitor to
    // fill when loading.
    std::vector<StoredCoin> coins;
    if (!v.loading())
        for (const auto& coin : VirtualCoins)
            if (coin) coins.push_back(StoredCoin{coin});
    v("VirtualCoins", coins);
    if (v.loading()) {
        // A load replaces the accounts instead of merging them, so a pointer obtained earlier from
        // FindVirtualCoin no longer refers to an account of this record.
        VirtualCoins.clear();
        for (auto& stored : coins) VirtualCoins.push_back(std::move(stored.coin));
    }
    v.KeepUnknown(unknownMembers);
}

}  // namespace Mabble
