#include "game/reward/BoxRoomPanel.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(BoxRoomPanel)
