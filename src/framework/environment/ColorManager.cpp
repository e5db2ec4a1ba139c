/*
 * Init reads the schema's set count and discards it, ignoring its argument.
 */
#include "framework/environment/ColorManager.h"

namespace Vornik {

PLATFORM_COMPONENT(ColorManager)

void ColorManager::Init(int /*num*/) {
    [[maybe_unused]] const int count = colorSchema.MaxSchemaCount();
}

}  // namespace Vornik
