#include "game/skin/ShopPanel.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ShopPanel)
