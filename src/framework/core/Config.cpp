/*
 * Registers the scene's Config singleton and files it under the Common container.
 */
#include "framework/core/Config.h"

#include "framework/core/GameStructure.h"

namespace Vornik {

PLATFORM_COMPONENT(Config)

void Config::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Common);
}

}  // namespace Vornik
