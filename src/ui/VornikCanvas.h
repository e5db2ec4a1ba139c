#pragma once
// Marks the main UI canvas of the scene, so code that adds full-screen overlay elements (the fade)
// finds where to put them.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class VornikCanvas : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(VornikCanvas)
};

}  // namespace Vornik
