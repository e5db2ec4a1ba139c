#pragma once
// Paths inside a JSON document, as load errors name them: "children[0].components[2].fields.speed".
// Every loader builds them with these two, so a path never starts with a stray dot.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::JsonPath {

// `base` followed by the member `key`; the key alone at the root.
inline std::string Key(std::string_view base, std::string_view key) {
    std::string out(base);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

// `base` followed by the element `index`.
inline std::string Index(std::string_view base, std::size_t index) {
    return std::string(base) + "[" + std::to_string(index) + "]";
}

}  // namespace platform::JsonPath
