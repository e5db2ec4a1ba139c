#pragma once
// The directional light's depth picture of what casts shadows in a camera's view, for lit surfaces
// to look up whether the light reaches them. One map, drawn again for every screen camera.
#include <glm/glm.hpp>

#include <epoxy/gl.h>

#include "platform/render/Bounds.h"

namespace platform {

// Light-space view and projection that hold `box` whole, looking along `direction` (the way the
// light travels). Depth runs from 0 nearest the light to 1 at the far side of the box.
glm::mat4 FitLightToBounds(glm::vec3 direction, const Bounds& box);

class ShadowMap {
  public:
    static constexpr int kSize = 2048;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the depth texture and its framebuffer on first use; false when the driver refuses.
    bool Ensure();
    // Binds the map for drawing depth into it and clears it.
    void BeginDepthPass() const;
    GLuint texture() const { return depth_; }

  private:
    GLuint fbo_ = 0, depth_ = 0;
    bool failed_ = false;
};

}  // namespace platform
