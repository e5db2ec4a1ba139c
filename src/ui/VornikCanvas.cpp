#include "ui/VornikCanvas.h"

namespace Vornik {
PLATFORM_COMPONENT(VornikCanvas)
}  // namespace Vornik
