#pragma once
// The drawing module. Once a frame, after the late hooks, it tells each renderer's object when the
// renderer becomes visible or invisible to the cameras (in headless runs too: from bounds and view
// frustums, without graphics). In window runs it then draws every camera by depth (cameras with a
// render texture first) and the UI draw list over them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/image/Image.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenOutput.h"
#include "platform/render/UiDrawList.h"

namespace platform {

class Camera;
class GlDrawer;  // kept out of this header so the GL header stays inside the renderer
class RendererComponent;

class Renderer : public EngineModule {
  public:
    Renderer();
    ~Renderer() override;
    const char* ModuleName() const override { return "renderer"; }

    // The renderer of the current engine, or nullptr.
    static Renderer* Current();

    void OnBeforeDraw() override;
    void OnDraw() override;
    void OnSceneUnload() override;

    // The UI's drawing requests for this frame; the canvas refills it before drawing.
    UiDrawList& uiDrawList() { return ui_; }
    // Where the screen goes in the window's framebuffer; the window keeps it up to date.
    void SetOutput(const ScreenOutput& out) { output_ = out; }
    const ScreenOutput& output() const { return output_; }

    // Whether drawing works (a GL context was found and the shaders built); the reason when not.
    bool graphicsReady() const { return drawer_ != nullptr; }
    const std::string& graphicsError() const { return graphicsError_; }
    // The pixels of a render texture as last drawn (window runs only; empty otherwise).
    Image ReadPixels(const std::shared_ptr<const RenderTexture>& rt);

  private:
    struct CameraVolume {
        const Camera* camera;
        Frustum frustum;
    };
    // Visibility of one renderer: its bounds against the view volumes of the cameras that draw its layer.
    static bool SeenByAny(const RendererComponent& r, const std::vector<CameraVolume>& cameras);
    bool EnsureGraphics();
    static void Notify(RendererComponent& r, bool visible);

    UiDrawList ui_;
    ScreenOutput output_;
    std::unique_ptr<GlDrawer> drawer_;
    std::string graphicsError_;
    bool graphicsTried_ = false;
    std::vector<Ref<RendererComponent>> visible_;
    // Kept between frames so the visibility pass allocates nothing.
    std::vector<CameraVolume> cameraVolumes_;
    std::vector<RendererComponent*> renderers_;
    std::vector<char> active_;  // per entry of renderers_: its object active this pass
};

}  // namespace platform
