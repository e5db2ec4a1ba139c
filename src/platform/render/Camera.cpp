/*
 * Finds the scene's cameras and converts between world, viewport and screen space. World points go
 * through the view and projection matrices; the way back is worked out directly from the field of
 * view or orthographic size. Screen conversions are viewport conversions scaled by the pixel size,
 * and rays are built on top of both. In both directions z is the distance along the view, so a
 * converted point can be converted back.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace platform {

PLATFORM_COMPONENT(Camera)

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("clearFlags", clearFlags);
    v("clearColor", clearColor);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("targetTexture", targetTexture);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return out;
    for (Component* c : engine->scene().ComponentsOfType<Camera>())
        if (Scene::Visible(c, false) && c->enabled()) out.push_back(CachedCast<Camera>(c));
    return out;
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    const Scene& scene = engine->scene();
    // Asked many times a frame (screen conversions); the answer holds until the scene changes.
    thread_local std::uint64_t cachedVersion = 0;
    thread_local Camera* cached = nullptr;
    // Version 0 marks an unfilled cache. A null answer is cached as well, so a scene without
    // cameras is not searched on every call.
    if (cachedVersion != 0 && cachedVersion == scene.stateVersion()) return cached;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Component* c : scene.ComponentsOfType<Camera>()) {
        if (!Scene::Visible(c, false) || !c->enabled()) continue;
        auto* camera = CachedCast<Camera>(c);
        // The first usable camera is only the fallback; the search goes on until a tagged one
        // turns up.
        if (!first) first = camera;
        if (camera->gameObject()->CompareTag("MainCamera")) {
            tagged = camera;
            break;
        }
    }
    cached = tagged ? tagged : first;
    cachedVersion = scene.stateVersion();
    return cached;
}

int Camera::pixelWidth() const {
    // A target texture takes precedence over the screen, so the aspect ratio and all pixel
    // conversions follow its size.
    if (targetTexture) return targetTexture->width();
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->config().screenWidth : 1080;
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->config().screenHeight : 1920;
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A zero height gives a square view instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Camera space keeps the game's axes: x right, y up, z along the view (scale is ignored).
    glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height: 5 on a 1080 x 1920 view gives h = 5 and w = 5 * 0.5625 =
        // 2.8125.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // Left-handed to match z along the view, with depth mapped to -1..1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // Points behind the camera come out mirrored, as in any projection; |w| keeps them finite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // x and y go from -1..1 to 0..1, while z is the camera-space distance and not the projected
    // depth.
    return glm::vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float z = viewport.z;
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // Half the view's height at distance z: 60 degrees at z = 10 gives tan(30) * 10, about
        // 5.77. At z = 0 every viewport point falls on the camera's position.
        halfH = std::tan(glm::radians(fieldOfView) * 0.5f) * z;
    }
    halfW = halfH * aspect();
    // Viewport 0.75 becomes 0.5, halfway from the centre to the edge.
    glm::vec3 eye((viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, z);
    // Leaves out the object's scale, as worldToCameraMatrix does, so the two agree.
    return transform().position() + transform().rotation() * eye;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return glm::vec3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return glm::vec3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // The incoming z is ignored. Rays start on the near plane, so they pass over what lies closer
    // to the camera than that.
    glm::vec3 nearPoint = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane));
    // Orthographic rays all run parallel to the view; perspective rays spread from the camera's
    // position through the near-plane point.
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace platform
