/*
 * Cleans a name in one pass over its characters, then applies the prefix and length rules to the
 * result, noting a message for what it changed.
 */
#include "sdk/analytics/EventKeyValidator.h"

namespace Mabble {

std::string Validation::ToString() const {
    std::string text;
    for (const auto& e : errors) {
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

const EventKeyValidator& EventKeyValidator::Instance() {
    static const EventKeyValidator validator;
    return validator;
}

Validation EventKeyValidator::Validate(std::string_view name) const {
    Validation v;
    for (char c : name) {
        if (replaceToUnderScore.find(c) != std::string_view::npos) {
            v.validName += '_';
            v.errors.push_back(std::string("Wrong char:") + c);
        } else if (validChars.find(c) != std::string_view::npos) {
            v.validName += c;
        } else {
            v.errors.push_back(std::string("Wrong char:") + c);
        }
    }
    // Runs on the cleaned text, so "google.x" is caught as "google_x" and becomes "Xgoogle_x".
    for (auto prefix : prohibitedPrefixes) {
        if (v.validName.starts_with(prefix)) {
            v.validName.insert(0, "X");
            v.errors.push_back("Invalid prefix:" + std::string(prefix));
        }
    }
    // Also reached when the characters were dropped one by one, as with "{}".
    if (v.validName.empty()) {
        v.validName = "Invalid";
        v.errors.push_back("Name is empty");
    } else if (v.validName.size() > MaxLength) {
        // The length comes last so that an added "X" counts towards the limit.
        v.validName.resize(MaxLength);
        v.errors.push_back("Name is too long");
    }
    return v;
}

}  // namespace Mabble
