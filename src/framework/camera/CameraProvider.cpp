#include "framework/camera/CameraProvider.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(CameraProvider)

void CameraProvider::PlayAction(CameraFunctionType type) {
    PlayAction(type, {});
}

void CameraProvider::PlayAction(CameraFunctionType type, const std::vector<float>& conditions) {
    if (type != CameraFunctionType::SHAKE) return;
    if (conditions.size() != 2) {
        platform::Log::Info("error. wrong the amount of this parameter");
        return;
    }
    ++shakeCount;
    StopAction(type);
    shakeCor = StartRoutine(Shake(conditions[0], conditions[1]));
}

void CameraProvider::StopAction(CameraFunctionType type) {
    if (type != CameraFunctionType::SHAKE) return;
    StopRoutine(shakeCor);
    transform().SetLocalPosition(transform().localPosition() - shakeOffset);
    shakeOffset = glm::vec3(0.0f);
}

// Moves this object (the camera's holder) around its rest position, fading out over the duration.
platform::Routine CameraProvider::Shake(float size, float duration) {
    float timer = 0.0f;
    int step = 0;
    while (timer < duration) {
        float fade = 1.0f - timer / duration;
        // A fixed pattern keeps runs reproducible.
        glm::vec3 offset(std::sin(step * 2.1f), std::cos(step * 1.7f), 0.0f);
        offset *= size * fade;
        transform().SetLocalPosition(transform().localPosition() - shakeOffset + offset);
        shakeOffset = offset;
        co_await platform::NextFrame();
        timer += platform::Time::DeltaTime();
        ++step;
    }
    transform().SetLocalPosition(transform().localPosition() - shakeOffset);
    shakeOffset = glm::vec3(0.0f);
}

}  // namespace Vornik
