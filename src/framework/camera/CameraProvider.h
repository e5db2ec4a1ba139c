#pragma once
// The scene's access to the main camera: its functions (zoom in, zoom out, shake) by type, its
// tracker, and conversions between the world and the view. Knocks shake the camera through it.
#include <vector>

#include <glm/glm.hpp>

#include "framework/camera/CameraFunctionType.h"
#include "framework/core/SingletonComponent.h"

namespace platform {
class Camera;
}

namespace Vornik {

class CameraAction;
class TargetTracker;

class CameraProvider : public SingletonComponent<CameraProvider> {
  public:
    PLATFORM_COMPONENT_NAME(CameraProvider)

    void OnCreate() override;

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, const std::vector<float>& conditions);
    void StopAction(CameraFunctionType type);

    void UpdateTracker(TargetTracker* t);
    void UpdateIsTracking(bool isTrack);
    TargetTracker* Tracker() const;
    CameraAction* Action() const { return action.get(); }
    platform::Camera* MainCamera() const { return mainCamera.get(); }

    // Conversions through the main camera at depth 0 from it.
    glm::vec3 GetWorldPos(glm::vec3 viewPoint) const;
    glm::vec3 GetScreenPos(glm::vec3 worldPos) const;
    glm::vec3 GetViewportPos(glm::vec3 worldPos) const;
    float GetBottomFramePos() const;
    float GetLeftFramePos() const;
    float GetTopFramePos() const;
    float GetRightFramePos() const;
    glm::vec3 GetCenterPos() const;
    bool CheckUpFrameOut(float y, float margin) const { return y > GetTopFramePos() + margin; }

  private:
    glm::vec3 ViewportToWorld(glm::vec2 viewport) const;

    platform::Ref<CameraAction> action;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<TargetTracker> tracker;
};

}  // namespace Vornik
