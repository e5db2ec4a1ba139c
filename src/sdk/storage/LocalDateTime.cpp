/*
 * Converts between the system clock's local time, a calendar value and fixed-width text of 19
 * characters. Now and Parse both build the value from separate date and time fields, and ToText
 * splits it again. The text carries no time zone.
 */
#include "sdk/storage/LocalDateTime.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

namespace Mabble {

using namespace std::chrono;

LocalDateTime LocalDateTime::Now() {
    std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    auto date = year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                               day{static_cast<unsigned>(local.tm_mday)}};
    // A leap second may be reported as 60; it is cut to 59, the highest Parse accepts.
    return LocalDateTime(local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} +
                         seconds{std::min(local.tm_sec, 59)});
}

LocalDateTime LocalDateTime::MinValue() {
    return LocalDateTime(local_days{year{1} / January / 1});
}

std::string LocalDateTime::ToText() const {
    // Rounding down matters before 1970: one second before the epoch falls on the previous day at
    // 23:59:59, not at a negative time.
    auto days = floor<std::chrono::days>(time_);
    year_month_day date{days};
    hh_mm_ss clock{time_ - days};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + length, value);
        // The whole field must be digits: "5 " stops early and "-5" is negative, so both fail.
        if (ec != std::errc() || end != text.data() + at + length || value < 0) return std::nullopt;
        return value;
    };
    auto y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    auto h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // The calendar check knows month lengths and leap years, so 2023-02-29 is refused.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return LocalDateTime(local_days{date} + hours{*h} + minutes{*mi} + seconds{*s});
}

}  // namespace Mabble
