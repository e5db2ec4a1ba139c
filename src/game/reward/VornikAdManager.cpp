#include "game/reward/VornikAdManager.h"

#include "framework/core/GameStructure.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(VornikAdManager)

void VornikAdManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(Vornik::GameStructure::Type::Manager);
}
