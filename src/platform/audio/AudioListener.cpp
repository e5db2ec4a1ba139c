/*
 * Applies the component macro to AudioListener, which adds no behaviour itself.
 */
#include "platform/audio/AudioListener.h"

namespace platform {

PLATFORM_COMPONENT(AudioListener)

}  // namespace platform
