/*
 * Gives the scene one place to reach the camera's functions, its tracker and its coordinate
 * conversions. OnCreate looks up the camera and the CameraAction on its own object, and the other
 * methods forward to them. Until those references are set, play and stop requests do nothing and
 * conversions return their input.
 */
#include "framework/camera/CameraProvider.h"

#include "framework/camera/CameraAction.h"
#include "framework/camera/TargetTracker.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace Vornik {

PLATFORM_COMPONENT(CameraProvider)

void CameraProvider::OnCreate() {
    SingletonComponent::OnCreate();
    mainCamera = gameObject()->GetComponent<platform::Camera>();
    CameraAction* found = gameObject()->GetComponent<CameraAction>();
    // Adds a CameraAction when the object has none, so play requests work without one placed
    // beforehand.
    action = found ? found : gameObject()->AddComponent<CameraAction>();
}

void CameraProvider::PlayAction(CameraFunctionType type) {
    if (action) action->PlayAction(type);
}

void CameraProvider::PlayAction(CameraFunctionType type, const std::vector<float>& conditions) {
    if (action) action->PlayAction(type, conditions);
}

void CameraProvider::StopAction(CameraFunctionType type) {
    if (action) action->StopAction(type);
}

// Replaces the earlier tracker without telling it; passing null leaves none, and UpdateIsTracking
// then does nothing.
void CameraProvider::UpdateTracker(TargetTracker* t) {
    tracker = t;
}
TargetTracker* CameraProvider::Tracker() const {
    return tracker.get();
}

void CameraProvider::UpdateIsTracking(bool isTrack) {
    if (tracker) tracker->UpdateIsTrack(isTrack);
}

glm::vec3 CameraProvider::GetWorldPos(glm::vec3 viewPoint) const {
    // Without a camera the point comes back unconverted, so a caller can't tell from the value
    // that no conversion took place.
    return mainCamera ? mainCamera->ViewportToWorldPoint(viewPoint) : viewPoint;
}

glm::vec3 CameraProvider::GetScreenPos(glm::vec3 worldPos) const {
    return mainCamera ? mainCamera->WorldToScreenPoint(worldPos) : worldPos;
}

glm::vec3 CameraProvider::GetViewportPos(glm::vec3 worldPos) const {
    return mainCamera ? mainCamera->WorldToViewportPoint(worldPos) : worldPos;
}

glm::vec3 CameraProvider::ViewportToWorld(glm::vec2 viewport) const {
    return GetWorldPos({viewport, 0.0f});
}
// The frame edges come from two viewport corners: (0,0) is the bottom left and (1,1) the top
// right. They are computed anew on each call, so they follow a camera that moves or zooms.
float CameraProvider::GetBottomFramePos() const {
    return ViewportToWorld({0, 0}).y;
}
float CameraProvider::GetLeftFramePos() const {
    return ViewportToWorld({0, 0}).x;
}
float CameraProvider::GetTopFramePos() const {
    return ViewportToWorld({1, 1}).y;
}
float CameraProvider::GetRightFramePos() const {
    return ViewportToWorld({1, 1}).x;
}
glm::vec3 CameraProvider::GetCenterPos() const {
    return ViewportToWorld({0.5f, 0.5f});
}

}  // namespace Vornik
