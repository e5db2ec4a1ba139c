#pragma once
// The scene's directional light: it shines along its object's forward direction. Lit materials get
// its colour × intensity by the angle of the surface, plus the ambient colour everywhere. Without a
// light the renderer uses a soft light from the upper left behind the camera.
//
// With shadows on, what the light cannot reach on lit surfaces of screen cameras' views loses
// `shadowStrength` of the light's own share (ambient light stays), so a ball darkens the block under
// it. Soft shadows blur their edge over a few texels of the shadow map.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace platform {

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static inline const std::vector<std::pair<LightShadows, const char*>> names{
        {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
};

class Light : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Light)
    void Fields(FieldVisitor& v) override;

    glm::vec4 color{1.0f};
    float intensity = 0.5f;
    glm::vec4 ambientColor{0.6f, 0.6f, 0.6f, 1.0f};
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0 (no darkening) to 1 (the light's share gone)
};

// Lighting the renderer applies to lit materials.
struct Lighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));  // the way the light travels
    glm::vec3 color{0.5f};
    glm::vec3 ambient{0.6f};
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // The first active light of the current scene, or the default.
    static Lighting FromScene();
};

}  // namespace platform
