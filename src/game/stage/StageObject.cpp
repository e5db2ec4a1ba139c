/*
 * Registers the component; its Push does nothing unless a subclass overrides it.
 */
#include "game/stage/StageObject.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(StageObject)
