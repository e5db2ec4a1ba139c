/*
 * Registers the stage manager as a singleton and files it under the Managers container.
 */
#include "framework/core/StageManager.h"

#include "framework/core/GameStructure.h"

namespace Vornik {

PLATFORM_COMPONENT(StageManager)

void StageManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
}

}  // namespace Vornik
