/*
 * Holds just the component macro; RopePoint's members are defined in its header.
 */
#include "game/rope/RopePoint.h"

PLATFORM_COMPONENT(RopePoint)
