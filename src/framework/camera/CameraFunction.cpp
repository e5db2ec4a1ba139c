/*
 * Settles which camera a function acts on: OnCreate fills an unset reference with the main camera,
 * and TargetCamera looks it up again if the reference is empty.
 */
#include "framework/camera/CameraFunction.h"

#include "platform/render/Camera.h"

namespace Vornik {

PLATFORM_COMPONENT(CameraFunction)

void CameraFunction::Fields(platform::FieldVisitor& v) {
    v("targetCamera", targetCamera);
}

void CameraFunction::OnCreate() {
    if (!targetCamera) targetCamera = platform::Camera::main();
}

platform::Camera* CameraFunction::TargetCamera() const {
    if (targetCamera) return targetCamera.get();
    return platform::Camera::main();
}

}  // namespace Vornik
