/*
 * Registers a marker component that other code can look up by type.
 */
#include "game/gimmick/CageRope.h"

PLATFORM_COMPONENT(CageRope)
