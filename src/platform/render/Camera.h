#pragma once
// A view of the scene. With no rotation it looks along +z with x to the right and y up. Screen
// points are pixels from the bottom-left corner with z the distance from the camera along its view
// direction; viewport points run 0..1 across the view. The screen is the engine's screen size
// (1080 x 1920 unless the command line says otherwise), or the target texture's size.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace platform {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Camera)
    void Fields(FieldVisitor& v) override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;                  // cameras draw in increasing depth
    int cullingMask = -1;                // layers drawn
    Asset<RenderTexture> targetTexture;  // draws into this texture instead of the screen

    void SetTargetTexture(std::shared_ptr<const RenderTexture> t) {
        targetTexture = Asset<RenderTexture>(std::move(t));
    }

    // The enabled camera of an active object tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Enabled cameras of active objects, in creation order.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum(viewProjectionMatrix()); }
    bool Sees(int layer) const { return (cullingMask & (1 << layer)) != 0; }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
};

template <>
struct EnumNames<CameraClearFlags> {
    static inline const std::vector<std::pair<CameraClearFlags, const char*>> names{
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"}};
};

}  // namespace platform
