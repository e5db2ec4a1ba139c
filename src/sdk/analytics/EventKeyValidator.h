#pragma once
// Cleans event and parameter names to what every analytics back end accepts: letters, digits and
// '_' only, no reserved prefix, 1 to 40 characters. What was wrong is collected, not reported.
#include <string>
#include <string_view>
#include <vector>

namespace Mabble {

struct Validation {
    std::vector<std::string> errors;
    std::string validName;
    bool HasError() const { return !errors.empty(); }
    // The errors, one a line.
    std::string ToString() const;
};

class EventKeyValidator {
  public:
    static constexpr std::size_t MaxLength = 40;
    // The general service's, the search company's, its older service's and the engine vendor's.
    static constexpr std::string_view prohibitedPrefixes[] = {"firebase_", "google_", "ga_", "unity_"};
    static constexpr std::string_view replaceToUnderScore = ".-+ ";
    static constexpr std::string_view validChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890_";

    static const EventKeyValidator& Instance();
    Validation Validate(std::string_view name) const;
};

}  // namespace Mabble
