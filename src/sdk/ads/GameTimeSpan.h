#pragma once
// A configurable interval kept as designers write it: an amount and a unit ("30 sec", "1.5h").
// Comparisons look at the duration, so 1 Minutes equals 60 Seconds.
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace Mabble {

class GameTimeSpan {
  public:
    enum class TimeUnit : std::int32_t { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };
    static constexpr int DaysInYear = 365;
    static constexpr int DaysInWeek = 7;
    static const GameTimeSpan Zero;
    static const GameTimeSpan OneYear;

    TimeUnit unit = TimeUnit::Seconds;
    float value = 0.0f;

    GameTimeSpan() = default;
    GameTimeSpan(TimeUnit unit, float value) : unit(unit), value(value) {}
    // A platform duration, kept in seconds.
    template <class Rep, class Period>
    explicit GameTimeSpan(std::chrono::duration<Rep, Period> span)
        : value(static_cast<float>(std::chrono::duration<double>(span).count())) {}

    static GameTimeSpan CreateFromTotalWeeks(float x) { return {TimeUnit::Weeks, x}; }
    static GameTimeSpan CreateFromTotalDays(float x) { return {TimeUnit::Days, x}; }
    static GameTimeSpan CreateFromTotalHours(float x) { return {TimeUnit::Hours, x}; }
    static GameTimeSpan CreateFromTotalMinutes(float x) { return {TimeUnit::Minutes, x}; }
    static GameTimeSpan CreateFromTotalSeconds(float x) { return {TimeUnit::Seconds, x}; }
    static GameTimeSpan CreateFromTotalMilliseconds(float x) { return {TimeUnit::Milliseconds, x}; }

    // The duration, rounded to whole milliseconds.
    std::chrono::milliseconds ToTimeSpan() const;
    // The duration counted in that unit; 0 for a unit outside the enumeration.
    double ToTimeUnit(TimeUnit target) const;
    double ToTotalSeconds() const { return ToTimeUnit(TimeUnit::Seconds); }
    // The same duration written in another unit.
    GameTimeSpan ConvertTo(TimeUnit target) const;
    GameTimeSpan ConvertToSeconds() const { return ConvertTo(TimeUnit::Seconds); }
    // The same duration in the largest unit that still reads well (12 Hours rather than 0.5 Days).
    GameTimeSpan ConvertToProperTimeUnit() const;

    // The value rounded, thousands separated, then the unit's name: "30Seconds", "1,500Milliseconds".
    std::string ToString() const;

    // "30 sec", "1.5h", "2 weeks"... A text without a leading number or with an unknown unit word
    // fails with std::invalid_argument naming the text.
    static GameTimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, GameTimeSpan& result);

    bool operator==(const GameTimeSpan& other) const { return ToTimeSpan() == other.ToTimeSpan(); }
    std::strong_ordering operator<=>(const GameTimeSpan& other) const { return ToTimeSpan() <=> other.ToTimeSpan(); }
    bool operator==(std::chrono::milliseconds other) const { return ToTimeSpan() == other; }
    std::strong_ordering operator<=>(std::chrono::milliseconds other) const { return ToTimeSpan() <=> other; }

    void Fields(platform::FieldVisitor& v) {
        v("unit", unit);
        v("value", value);
    }
};

const char* ToString(GameTimeSpan::TimeUnit unit);

}  // namespace Mabble

template <>
struct platform::EnumNames<Mabble::GameTimeSpan::TimeUnit> {
    using U = Mabble::GameTimeSpan::TimeUnit;
    static inline const std::vector<std::pair<U, const char*>> names{
        {U::Weeks, "Weeks"},     {U::Days, "Days"},       {U::Hours, "Hours"},
        {U::Minutes, "Minutes"}, {U::Seconds, "Seconds"}, {U::Milliseconds, "Milliseconds"}};
};
