/*
 * Registers the switch target base class, whose default reaction does nothing.
 */
#include "game/gimmick/BaseSwitchTarget.h"

PLATFORM_COMPONENT(BaseSwitchTarget)
