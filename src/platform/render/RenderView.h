#pragma once
// What a renderer needs to know about the camera it is drawn for, and what it hands back.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Mesh;
class Material;
class Texture;

struct RenderView {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    bool orthographic = false;
};

// One mesh to draw with the renderer's materials (sub-mesh i uses material i, the last material
// for any further sub-meshes).
struct DrawCall {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    bool doubleSided = false;                          // camera-facing strips and sprites
    std::shared_ptr<const Texture> textureOverride;    // sprites draw their own texture
    std::shared_ptr<const Material> fallbackMaterial;  // used when the renderer has no material
};

}  // namespace platform
