#include "game/reward/ChestRoomPanel.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ChestRoomPanel)
