#pragma once
// The scene's directional light: it shines along its object's forward direction. Lit materials get
// its colour × intensity by the angle of the surface, plus the ambient colour everywhere. Without a
// light the renderer uses a soft light from the upper left behind the camera.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

class Light : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Light)
    void Fields(FieldVisitor& v) override;

    glm::vec4 color{1.0f};
    float intensity = 0.5f;
    glm::vec4 ambientColor{0.6f, 0.6f, 0.6f, 1.0f};
};

// Lighting the renderer applies to lit materials.
struct Lighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));  // the way the light travels
    glm::vec3 color{0.5f};
    glm::vec3 ambient{0.6f};

    // The first active light of the current scene, or the default.
    static Lighting FromScene();
};

}  // namespace platform
