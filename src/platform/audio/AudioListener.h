#pragma once
// Where the player's ears are: put one on the main camera. The Audio module places OpenAL's
// listener at the first enabled one each frame.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

class AudioListener : public Component {
  public:
    PLATFORM_COMPONENT_NAME(AudioListener)
};

}  // namespace platform
