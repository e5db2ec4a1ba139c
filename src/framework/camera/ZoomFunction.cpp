/*
 * Animates a camera's field of view or orthographic size from its present value to a requested
 * one. PlayAction fixes both ends and passes the duration to Animate, and Step writes the blended
 * size for a given rate. The two subclasses differ in their type tag and in which end they preset
 * at creation.
 */
#include "framework/camera/ZoomFunction.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"

namespace Vornik {

PLATFORM_COMPONENT(ZoomFunction)
PLATFORM_COMPONENT(ZoomIn)
PLATFORM_COMPONENT(ZoomOut)

void ZoomFunction::Fields(platform::FieldVisitor& v) {
    CameraAnimationFunction::Fields(v);
    v("startSize", startSize);
    v("endSize", endSize);
    v("isPerspective", isPerspective);
}

float ZoomFunction::CurrentSize() const {
    platform::Camera* camera = TargetCamera();
    if (!camera) return 0.0f;
    return isPerspective ? camera->fieldOfView : camera->orthographicSize;
}

void ZoomFunction::PlayAction(const std::vector<float>& conditions) {
    if (conditions.size() != 2) {
        platform::Log::Info("error. wrong the amount of this parameter");
        return;
    }
    // Read afresh on each play, replacing any value set at creation or through Fields.
    startSize = CurrentSize();
    endSize = conditions[1];
    if (startSize == endSize) return;
    platform::Trace::Write(
        "camera", {{"action", functionType == CameraFunctionType::ZOOM_IN ? "zoom_in" : "zoom_out"}});
    Animate(conditions[0]);
}

void ZoomFunction::Step(float rate) {
    platform::Camera* camera = TargetCamera();
    if (!camera) return;
    // From 60 to 40, a rate of 0.25 gives 55.
    float size = startSize + (endSize - startSize) * rate;
    (isPerspective ? camera->fieldOfView : camera->orthographicSize) = size;
}

void ZoomIn::OnCreate() {
    ZoomFunction::OnCreate();
    functionType = CameraFunctionType::ZOOM_IN;
    startSize = CurrentSize();
}

void ZoomOut::OnCreate() {
    ZoomFunction::OnCreate();
    functionType = CameraFunctionType::ZOOM_OUT;
    endSize = CurrentSize();
}

}  // namespace Vornik
