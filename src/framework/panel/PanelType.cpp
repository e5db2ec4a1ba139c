/*
 * Looks the type up in the name table; a value of 9, say, gives "9".
 */
#include "framework/panel/PanelType.h"

namespace Vornik {

std::string PanelTypeName(PanelType type) {
    for (const auto& [value, name] : platform::EnumNames<PanelType>::names)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

}  // namespace Vornik
