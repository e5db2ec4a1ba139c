#pragma once
// Draws cameras' views and the UI with OpenGL 3.3 core (shaders within the OpenGL ES 3.0 subset).
// Opaque materials first in scene order, then transparent ones from far to near, each camera in
// its own target (the window's screen area or its render texture).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/Image.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Light.h"
#include "platform/render/ScreenOutput.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/UiDrawList.h"

namespace platform {

class Camera;
class RendererComponent;

class GlDrawer {
  public:
    GlDrawer() = default;
    ~GlDrawer();
    // Builds shaders and buffers; returns an error, empty on success.
    std::string Init();

    void BeginFrame(const ScreenOutput& out);
    void DrawCamera(const Camera& camera, const std::vector<RendererComponent*>& renderers,
                    const Lighting& lighting, const ScreenOutput& out);
    void DrawUi(const UiDrawList& list, glm::vec2 screenSize, const ScreenOutput& out);
    void EndFrame() { cache_->Prune(); }
    // The pixels of a render texture (row 0 at the top), for tests and tools.
    Image ReadPixels(const std::shared_ptr<const RenderTexture>& rt);

  private:
    struct Item;
    // Draws the depth of the casting items into the shadow map; the light's matrix, or none when
    // nothing in view casts or receives.
    bool DrawShadowDepth(const std::vector<Item>& items, const Lighting& lighting, glm::mat4& lightMatrix);

    std::unique_ptr<GpuCache> cache_;
    GlShader mesh_, ui_, shadow_;
    ShadowMap shadowMap_;
    GLuint noShadowTexture_ = 0;  // a 1-texel depth texture the shadow sampler holds when unused
    GLuint uiVao_ = 0, uiVbo_ = 0;
};

}  // namespace platform
