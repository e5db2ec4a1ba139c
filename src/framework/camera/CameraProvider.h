#pragma once
// The scene's access to camera actions (zoom in, zoom out, shake). Knocks shake the camera through it.
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Routine.h"

namespace Vornik {

enum class CameraFunctionType : int { ZOOM_IN = 0, ZOOM_OUT = 1, SHAKE = 2 };

class CameraProvider : public SingletonComponent<CameraProvider> {
  public:
    PLATFORM_COMPONENT_NAME(CameraProvider)

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, const std::vector<float>& conditions);
    void StopAction(CameraFunctionType type);

    int ShakeCount() const { return shakeCount; }

  private:
    platform::Routine Shake(float size, float duration);

    int shakeCount = 0;
    platform::RoutineId shakeCor;
    glm::vec3 shakeOffset{0.0f};
};

}  // namespace Vornik
