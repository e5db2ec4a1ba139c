/*
 * Registers the component, whose settings and field list are defined in its header.
 */
#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

PLATFORM_COMPONENT(CanvasGroup)

}  // namespace platform::ui
