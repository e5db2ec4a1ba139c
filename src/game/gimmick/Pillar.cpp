/*
 * Holds only the component macro; Init does nothing, so the template's look stays.
 */
#include "game/gimmick/Pillar.h"

PLATFORM_COMPONENT(Pillar)
