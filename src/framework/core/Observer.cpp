/*
 * Registers the observer base as a component; its behaviour is in the header.
 */
#include "framework/core/Observer.h"

#include "platform/core/ComponentRegistry.h"

namespace Vornik {

PLATFORM_COMPONENT(Observer)

}  // namespace Vornik
