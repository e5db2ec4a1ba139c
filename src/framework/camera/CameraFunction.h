#pragma once
// One thing the camera can do (zoom, shake), played with a list of numbers.
#include <vector>

#include "framework/camera/CameraFunctionType.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

namespace Vornik {

class CameraFunction : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(CameraFunction)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    virtual void PlayAction() {}
    virtual void PlayAction(const std::vector<float>& conditions) { (void)conditions; }
    virtual void StopAction() {}

    CameraFunctionType FunctionType() const { return functionType; }
    // The camera acted on: the main camera unless one is set.
    platform::Camera* TargetCamera() const;

    CameraFunctionType functionType = CameraFunctionType::ZOOM_IN;
    platform::Ref<platform::Camera> targetCamera;
};

}  // namespace Vornik
