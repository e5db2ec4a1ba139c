#include "framework/camera/Shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"

namespace Vornik {

PLATFORM_COMPONENT(Shake)

void Shake::Fields(platform::FieldVisitor& v) {
    CameraAnimationFunction::Fields(v);
}

void Shake::OnCreate() {
    CameraAnimationFunction::OnCreate();
    functionType = CameraFunctionType::SHAKE;
}

void Shake::PlayAction(const std::vector<float>& conditions) {
    if (conditions.size() != 2) {
        platform::Log::Info("error. wrong the amount of this parameter");
        return;
    }
    isShaking = true;
    shakeSize = conditions[0];
    shakeDuration = conditions[1];
    shakeFinishTime = static_cast<float>(platform::Time::TimeSinceStart()) + shakeDuration;
    platform::Trace::Write("camera", {{"action", "shake"}});
    Animate(shakeDuration);
}

void Shake::StopAction() {
    CameraAnimationFunction::StopAction();
    isShaking = false;
    Step(1.0f);
}

glm::vec3 Shake::Offset() {
    if (!isShaking) return glm::vec3(0.0f);
    float now = static_cast<float>(platform::Time::TimeSinceStart());
    float fade =
        shakeDuration > 0.0f ? std::clamp((shakeFinishTime - now) / shakeDuration, 0.0f, 1.0f) : 0.0f;
    // Uniform on the unit sphere: a uniform height and a uniform angle around it.
    float u = random.Next() / 4294967295.0f, t = random.Next() / 4294967295.0f;
    float height = 2.0f * u - 1.0f, angle = 2.0f * static_cast<float>(M_PI) * t;
    float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    glm::vec3 direction(ring * std::cos(angle), ring * std::sin(angle), height);
    return direction * shakeSize * fade;
}

void Shake::Step(float) {
    platform::Camera* camera = TargetCamera();
    if (!camera) return;
    if (isShaking && platform::Time::TimeSinceStart() >= shakeFinishTime) isShaking = false;
    platform::Transform& t = camera->transform();
    glm::vec3 offset = Offset();
    t.SetPosition(t.position() - prevShake + offset);
    prevShake = offset;
}

// The routine runs on real time and the fade on game time: when a slowed clock lets the routine
// end first, the shake ends with it rather than leaving the camera off its place.
void Shake::FinishAnimation() {
    isShaking = false;
    Step(1.0f);
}

}  // namespace Vornik
