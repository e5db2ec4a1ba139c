#include "framework/environment/Background.h"

#include "platform/core/ComponentRegistry.h"

namespace Vornik {

PLATFORM_COMPONENT(Background)

// The environment's colour sets are not part of the game yet: the backdrop keeps its own material.
void Background::UpdateBackground() {
    ++updateCount;
}

}  // namespace Vornik
