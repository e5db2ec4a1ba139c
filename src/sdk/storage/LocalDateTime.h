#pragma once
// A local calendar date and time of day to the second, as the player's record stores it:
// "YYYY-MM-DD HH:MM:SS". The minimum value (0001-01-01 00:00:00) stands for "never".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Mabble {

class LocalDateTime {
  public:
    LocalDateTime() = default;
    explicit LocalDateTime(std::chrono::local_seconds time) : time_(time) {}

    static LocalDateTime Now();
    static LocalDateTime MinValue();

    std::string ToText() const;
    // Nothing unless the text has exactly the form ToText writes and names a real date and time.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    std::chrono::local_seconds time() const { return time_; }
    std::chrono::local_days Date() const { return std::chrono::floor<std::chrono::days>(time_); }
    bool IsMinValue() const { return *this == MinValue(); }

    auto operator<=>(const LocalDateTime&) const = default;

  private:
    std::chrono::local_seconds time_{};
};

}  // namespace Mabble
