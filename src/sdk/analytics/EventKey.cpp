/*
 * Turns an event value into text by visiting the variant and choosing the conversion at compile
 * time from the type it holds.
 */
#include "sdk/analytics/EventKey.h"

#include <fmt/format.h>

namespace Mabble {

std::string ToText(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else return fmt::format("{}", v);
        },
        value);
}

}  // namespace Mabble
