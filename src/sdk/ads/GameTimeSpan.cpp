/*
 * Turns an amount and a unit into a duration, converts it between units and reads or writes it as
 * text. Conversions all pass through ToTimeSpan, which rounds to whole milliseconds, so anything
 * finer is gone before a target unit is computed. MillisecondsPer supplies the factor on the way
 * in and the divisor on the way out. Parse reports bad text by throwing, and TryParse turns that
 * into a false result.
 */
#include "sdk/ads/GameTimeSpan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Mabble {

const GameTimeSpan GameTimeSpan::Zero{GameTimeSpan::TimeUnit::Seconds, 0.0f};
const GameTimeSpan GameTimeSpan::OneYear{GameTimeSpan::TimeUnit::Days, static_cast<float>(DaysInYear)};

namespace {

using Unit = GameTimeSpan::TimeUnit;

// Milliseconds in one of the unit; 0 for a value outside the enumeration.
double MillisecondsPer(Unit unit) {
    // There is no default case; a value cast from outside the enumeration falls through to 0,
    // which ToTimeUnit tests for before it divides.
    switch (unit) {
        case Unit::Weeks:
            return 1000.0 * 60 * 60 * 24 * GameTimeSpan::DaysInWeek;
        case Unit::Days:
            return 1000.0 * 60 * 60 * 24;
        case Unit::Hours:
            return 1000.0 * 60 * 60;
        case Unit::Minutes:
            return 1000.0 * 60;
        case Unit::Seconds:
            return 1000.0;
        case Unit::Milliseconds:
            return 1.0;
    }
    return 0.0;
}

// clang-format off
const std::pair<std::string_view, Unit> kUnitWords[] = {
    {"w", Unit::Weeks},           {"week", Unit::Weeks},
    {"weeks", Unit::Weeks},       {"d", Unit::Days},
    {"day", Unit::Days},          {"days", Unit::Days},
    {"h", Unit::Hours},           {"hour", Unit::Hours},
    {"hours", Unit::Hours},       {"m", Unit::Minutes},
    {"min", Unit::Minutes},       {"mins", Unit::Minutes},
    {"minute", Unit::Minutes},    {"minutes", Unit::Minutes},
    {"s", Unit::Seconds},         {"sec", Unit::Seconds},
    {"secs", Unit::Seconds},      {"second", Unit::Seconds},
    {"seconds", Unit::Seconds},   {"ms", Unit::Milliseconds},
    {"msec", Unit::Milliseconds}, {"msecs", Unit::Milliseconds},
    {"msecond", Unit::Milliseconds}, {"mseconds", Unit::Milliseconds},
    {"millisec", Unit::Milliseconds}, {"millisecs", Unit::Milliseconds},
    {"millisecond", Unit::Milliseconds}, {"milliseconds", Unit::Milliseconds},
};
// clang-format on

std::string_view Trim(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void FailFormat(std::string_view text, std::string_view why) {
    throw std::invalid_argument("time span '" + std::string(text) + "': " + std::string(why));
}

}  // namespace

std::chrono::milliseconds GameTimeSpan::ToTimeSpan() const {
    // 1.5 Hours gives 1.5 * 3,600,000 = 5,400,000 ms. Rounding also absorbs float error: 0.1f
    // seconds is slightly more than 100 ms and becomes exactly 100.
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(value * MillisecondsPer(unit))));
}

double GameTimeSpan::ToTimeUnit(TimeUnit target) const {
    double per = MillisecondsPer(target);
    if (per == 0.0) return 0.0;
    return static_cast<double>(ToTimeSpan().count()) / per;
}

GameTimeSpan GameTimeSpan::ConvertTo(TimeUnit target) const {
    // The result is narrowed to float, which holds every whole number only up to 16,777,216; in
    // Milliseconds that is about 4.7 hours.
    return {target, static_cast<float>(ToTimeUnit(target))};
}

GameTimeSpan GameTimeSpan::ConvertToProperTimeUnit() const {
    // Tests run from the largest unit down, on absolute values so that negative spans choose
    // alike. Seven days is already 1 Weeks, but the later limits are strict: exactly 1 day stays
    // 24 Hours, 3 hours becomes 180 Minutes, and 0.1 s becomes 100 Milliseconds.
    if (std::abs(ToTimeUnit(TimeUnit::Days)) >= DaysInWeek) return ConvertTo(TimeUnit::Weeks);
    if (std::abs(ToTimeUnit(TimeUnit::Days)) > 1) return ConvertTo(TimeUnit::Days);
    if (std::abs(ToTimeUnit(TimeUnit::Hours)) > 3) return ConvertTo(TimeUnit::Hours);
    if (std::abs(ToTimeUnit(TimeUnit::Minutes)) > 3) return ConvertTo(TimeUnit::Minutes);
    if (std::abs(ToTimeUnit(TimeUnit::Seconds)) > 0.1) return ConvertTo(TimeUnit::Seconds);
    return ConvertTo(TimeUnit::Milliseconds);
}

std::string GameTimeSpan::ToString() const {
    long long rounded = std::llround(value);
    // The sign is taken off first so it is not counted as a digit; -100 would otherwise get a
    // comma after the minus.
    std::string digits = std::to_string(rounded < 0 ? -rounded : rounded);
    // Commas go in from the right, so an insertion never shifts a position still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return (rounded < 0 ? "-" : "") + digits + Mabble::ToString(unit);
}

GameTimeSpan GameTimeSpan::Parse(std::string_view text) {
    std::string_view trimmed = Trim(text);
    std::size_t numberLength = 0;
    // This only collects candidate characters; a run such as "1-2" is taken whole and rejected by
    // the check after from_chars.
    while (numberLength < trimmed.size() &&
           (std::isdigit(static_cast<unsigned char>(trimmed[numberLength])) || trimmed[numberLength] == '-' ||
            trimmed[numberLength] == '.'))
        ++numberLength;
    if (numberLength == 0) FailFormat(text, "does not start with a number");
    std::string_view numberText = trimmed.substr(0, numberLength);
    double number = 0;
    auto [end, error] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // pointer must be compared too.
    if (error != std::errc() || end != numberText.data() + numberText.size())
        FailFormat(text, "'" + std::string(numberText) + "' is not a number");
    // Zero needs no unit, so "0" alone parses, and the result is in Seconds whichever unit was
    // written.
    if (number == 0) return Zero;

    std::string word;
    // Dots are dropped and letters lowered, so "30 Sec." yields the word "sec" once trimmed.
    for (char c : trimmed.substr(numberLength))
        if (c != '.') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    word = std::string(Trim(word));
    // The whole word must match. A non-zero number without a unit leaves an empty word, which
    // matches no entry and fails.
    for (const auto& [unitWord, unit] : kUnitWords)
        if (word == unitWord) return {unit, static_cast<float>(number)};
    FailFormat(text, "unknown unit '" + word + "'");
}

bool GameTimeSpan::TryParse(std::string_view text, GameTimeSpan& result) {
    try {
        // The assignment happens only after Parse has returned, so on failure the caller's result
        // keeps its old value.
        result = Parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

const char* ToString(GameTimeSpan::TimeUnit unit) {
    switch (unit) {
        case Unit::Weeks:
            return "Weeks";
        case Unit::Days:
            return "Days";
        case Unit::Hours:
            return "Hours";
        case Unit::Minutes:
            return "Minutes";
        case Unit::Seconds:
            return "Seconds";
        case Unit::Milliseconds:
            return "Milliseconds";
    }
    return "";
}

}  // namespace Mabble
