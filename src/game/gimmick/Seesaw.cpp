/*
 * Holds only the component macro; the class adds no state.
 */
#include "game/gimmick/Seesaw.h"

PLATFORM_COMPONENT(Seesaw)
