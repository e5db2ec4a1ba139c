#pragma once
// Zoom in and zoom out: the same animation from the camera's current size (field of view, or
// orthographic size) to a target size. PlayAction(duration, target size); a zoom to the size
// the camera already has does nothing.
#include "framework/camera/CameraAnimationFunction.h"

namespace Vornik {

class ZoomFunction : public CameraAnimationFunction {
  public:
    PLATFORM_COMPONENT_NAME(ZoomFunction)

    void Fields(platform::FieldVisitor& v) override;
    using CameraAnimationFunction::PlayAction;
    void PlayAction(const std::vector<float>& conditions) override;

    float startSize = 0.0f;
    float endSize = 0.0f;
    bool isPerspective = true;

  protected:
    float CurrentSize() const;
    void Step(float rate) override;
};

class ZoomIn : public ZoomFunction {
  public:
    PLATFORM_COMPONENT_NAME(ZoomIn)
    void OnCreate() override;
};

class ZoomOut : public ZoomFunction {
  public:
    PLATFORM_COMPONENT_NAME(ZoomOut)
    void OnCreate() override;
};

}  // namespace Vornik
