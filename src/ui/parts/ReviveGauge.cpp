#include "ui/parts/ReviveGauge.h"

namespace Vornik {
PLATFORM_COMPONENT(ReviveGauge)
}  // namespace Vornik
