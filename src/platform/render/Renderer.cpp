#include "platform/render/Renderer.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlDrawer.h"
#include "platform/render/Light.h"
#include "platform/render/RendererComponent.h"

namespace platform {

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // Without its context the graphics objects are gone already; deleting them would call GL blind.
    if (drawer_ && !SDL_GL_GetCurrentContext()) (void)drawer_.release();
}

Renderer* Renderer::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<Renderer>() : nullptr;
}

bool Renderer::SeenByAny(const RendererComponent& r, const std::vector<CameraVolume>& cameras) {
    if (!r.HasGeometry()) return false;
    const int layer = r.gameObject()->layer();
    bool any = false;
    for (const auto& c : cameras) any = any || c.camera->Sees(layer);
    if (!any) return false;
    const Bounds b = r.bounds();
    for (const auto& c : cameras)
        if (c.camera->Sees(layer) && c.frustum.Intersects(b)) return true;
    return false;
}

void Renderer::Notify(RendererComponent& r, bool visible) {
    r.visible_ = visible;
    // Copy: a hook may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : r.gameObject()->components()) comps.push_back(c.get());
    Ref<RendererComponent> alive(&r);
    for (Component* c : comps) {
        if (!alive || r.gameObject()->IsDestroyed()) return;
        if (!c->enabled()) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

void Renderer::OnBeforeDraw() {
    Engine& engine = Engine::Current();
    std::vector<CameraVolume>& cameras = cameraVolumes_;
    cameras.clear();
    for (Component* c : engine.scene().ComponentsOfType<Camera>())
        if (Scene::Visible(c, false) && c->enabled()) {
            auto* camera = CachedCast<Camera>(c);
            cameras.push_back({camera, camera->frustum()});
        }
    // A copy of the list: the visibility hooks may add or remove renderers.
    std::vector<RendererComponent*>& all = renderers_;
    all.clear();
    for (Component* c : engine.scene().ComponentsOfType<RendererComponent>())
        if (Scene::Visible(c, true)) all.push_back(CachedCast<RendererComponent>(c));

    // Renderers that can no longer be seen because their object went inactive or away are reset
    // without hooks: an inactive object runs none.
    std::erase_if(visible_, [](const Ref<RendererComponent>& r) {
        if (!r) return true;
        if (!r->gameObject()->activeInHierarchy()) {
            r->visible_ = false;
            return true;
        }
        return false;
    });

    std::vector<char>& active = active_;
    active.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        RendererComponent* r = all[i];
        active[i] = r->gameObject()->activeInHierarchy();
        if (active[i] && r->enabled()) r->PrepareFrame();
    }
    // Until the first visibility hook runs nothing can have changed since the pass above (preparing
    // touches only the renderer's own geometry); after one, each renderer is checked again.
    bool hooksRan = false;
    for (size_t i = 0; i < all.size(); ++i) {
        RendererComponent* r = all[i];
        if (!hooksRan) {
            if (!active[i]) continue;
        } else if (!Ref<RendererComponent>(r) || !r->gameObject()->activeInHierarchy() ||
                   r->gameObject()->IsDestroyed()) {
            continue;
        }
        const bool seen = r->enabled() && SeenByAny(*r, cameras);
        if (seen == r->visible_) continue;
        if (seen) visible_.push_back(Ref<RendererComponent>(r));
        hooksRan = true;
        Notify(*r, seen);
        if (!seen) std::erase_if(visible_, [r](const Ref<RendererComponent>& v) { return v.get() == r; });
    }
}

bool Renderer::EnsureGraphics() {
    if (drawer_) return true;
    if (graphicsTried_) return false;
    graphicsTried_ = true;
    if (!SDL_GL_GetCurrentContext()) {
        graphicsError_ = "no OpenGL context is current (open the window first)";
        Log::Error("renderer: " + graphicsError_);
        return false;
    }
    auto drawer = std::make_unique<GlDrawer>();
    graphicsError_ = drawer->Init();
    if (!graphicsError_.empty()) {
        Log::Error("renderer: " + graphicsError_);
        return false;
    }
    drawer_ = std::move(drawer);
    return true;
}

void Renderer::OnDraw() {
    Engine& engine = Engine::Current();
    if (engine.headless() || !EnsureGraphics()) return;

    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras that fill render textures draw first, so the screen can show those textures.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = static_cast<bool>(a->targetTexture), tb = static_cast<bool>(b->targetTexture);
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    std::vector<RendererComponent*> renderers;
    for (RendererComponent* r : engine.scene().FindObjectsOfType<RendererComponent>())
        if (r->enabled() && r->HasGeometry()) renderers.push_back(r);

    const Lighting lighting = Lighting::FromScene();
    drawer_->BeginFrame(output_);
    for (Camera* c : cameras) drawer_->DrawCamera(*c, renderers, lighting, output_);
    drawer_->DrawUi(ui_, glm::vec2(engine.config().screenWidth, engine.config().screenHeight), output_);
    drawer_->EndFrame();
}

void Renderer::OnSceneUnload() {
    visible_.clear();
}

Image Renderer::ReadPixels(const std::shared_ptr<const RenderTexture>& rt) {
    if (!drawer_ || !rt) return {};
    return drawer_->ReadPixels(rt);
}

}  // namespace platform
