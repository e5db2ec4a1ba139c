#include "game/sound/ThisSoundManager.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ThisSoundManager)
