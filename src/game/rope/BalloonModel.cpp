#include "game/rope/BalloonModel.h"

PLATFORM_COMPONENT(BalloonModel)
