// The play statistics the user data manager keeps: start days, plays, continues, scores and the
// game's custom parameters. Every change is saved at once.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/DefaultEventKeys.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

namespace {
void RequireNotNegative(int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
}
// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// Compares calendar dates, not elapsed hours: a start at 23:50 and the next at 00:10 are one day
// apart and count. A gap of one day extends the streak, a longer one restarts it at 1, and zero or
// a negative gap counts nothing. The first start is measured from the minimum date, so it gives a
// streak of 1.
bool UserDataManager::Login() {
    LocalDateTime current = now();
    auto days = (current.Date() - data_->LastLoginDate().Date()).count();
    bool counted = days >= 1;
    if (counted) {
        data_->TotalLoginDays += 1;
        data_->ContinuousLoginDays = days == 1 ? data_->ContinuousLoginDays + 1 : 1;
    }
    data_->SetLastLoginDate(current);
    SaveData();
    platform::Trace::Write("login", {{"total_days", data_->TotalLoginDays},
                                     {"continuous_days", data_->ContinuousLoginDays}});
    return counted;
}

int UserDataManager::IncrementGamePlayCount(int delta) {
    RequireNotNegative(delta);
    if (delta == 0) return data_->TotalGames;
    // This counter is not part of the record, so it starts from 0 with each manager while
    // TotalGames carries on.
    currentGames += delta;
    data_->TotalGames += delta;
    SaveData();
    return data_->TotalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    RequireNotNegative(delta);
    if (delta == 0) return;
    data_->TotalContinues += delta;
    SaveData();
}

// Bounds are inclusive and each group starts one above the previous bound. With 10, 20, 30, 40,
// 50, a value of 10 gives "0~10", 11 gives "11~20" and 51 gives "51~". A negative value falls in
// the first group.
std::string UserDataManager::GetGroupName(const std::vector<int>& groups, int value) {
    int lower = 0;
    for (int bound : groups) {
        if (value <= bound) return std::to_string(lower) + "~" + std::to_string(bound);
        lower = bound + 1;
    }
    return std::to_string(lower) + "~";
}

// Counts the play itself, so calling IncrementGamePlayCount for the same play would count it
// twice. A best must be strictly higher: equalling the record is not one, nor is a first score of
// 0, since BestScore starts at 0.
bool UserDataManager::RegisterScore(int score, int continueCount) {
    currentGames += 1;
    data_->TotalGames += 1;
    bool best = data_->BestScore < score;
    if (best) data_->BestScore = score;
    data_->TotalScore += score;
    if (continueCount >= 1)
        data_->TotalContinues += continueCount;
    else
        continueCount = 0;
    SaveData();
    // Raised after the save, with continue_count already raised to 0 if it came in negative.
    onEvent.Raise({"post_score",
                   {{"score", std::to_string(score)},
                    {"score_group", GetGroupName(scoreGroups, score)},
                    {"continue_count", std::to_string(continueCount)}}});
    if (best) onEvent.Raise({"post_best_score", {{"score", std::to_string(score)}}});
    auto& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::PostScoreKey(), score, GetGroupName(scoreGroups, score), continueCount);
    if (best) analytics.SendEvent(DefaultEventKeys::PostBestScoreKey(), score);
    return best;
}

bool UserDataManager::RegisterParameter(std::string_view key, int param, BestIs bestIs) {
    bool best;
    // The lookup yields a copy, so the changes take effect only through AddValue below. With Best
    // 5 and Total 12, a param of 3 under Least gives Best 3 and Total 15; under Highest, Best
    // stays 5.
    if (auto value = (*data_)[key]) {
        value->Total += param;
        best = (bestIs == BestIs::Highest && value->Best < param) || (bestIs == BestIs::Least && value->Best > param);
        if (best) value->Best = param;
        data_->AddValue(key, *value);
    } else {
        // The first value is a best whatever its size or direction, as there is nothing to compare
        // it with.
        data_->AddValue(key, ExtensionValue{param, param});
        best = true;
    }
    SaveData();
    // A key "Combo" gives "post_ext_combo" and, on a best, "post_ext_combo_best".
    std::string name = "post_ext_" + Lower(key);
    onEvent.Raise({name, {{"value", std::to_string(param)}}});
    if (best) onEvent.Raise({name + "_best", {{"value", std::to_string(param)}}});
    auto& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::CreateExtKey(key), param);
    if (best) analytics.SendEvent(DefaultEventKeys::CreateExtBestKey(key), param);
    return best;
}

std::chrono::seconds UserDataManager::GetTimeSpanFromInstall() const {
    return now().time() - data_->FirstLoginDate().time();
}

// Values come in the order of the stored list, which pairs by index with ExtensionValueKeys.
std::vector<int> UserDataManager::BestExtensionValue() const {
    std::vector<int> out;
    for (const auto& v : data_->ExtensionValues) out.push_back(v.Best);
    return out;
}

std::vector<int> UserDataManager::TotalExtensionValue() const {
    std::vector<int> out;
    for (const auto& v : data_->ExtensionValues) out.push_back(v.Total);
    return out;
}

std::map<std::string, ExtensionValue> UserDataManager::AllExtensionValues() const {
    std::map<std::string, ExtensionValue> out;
    // Names and values are separate lists paired by index; the shorter length keeps a record with
    // uneven lists from being read past its end.
    size_t n = std::min(data_->ExtensionValueKeys.size(), data_->ExtensionValues.size());
    for (size_t i = 0; i < n; ++i) out[data_->ExtensionValueKeys[i]] = data_->ExtensionValues[i];
    return out;
}

}  // namespace Mabble
