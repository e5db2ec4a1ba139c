#pragma once
// The camera's functions by type. A function asked for that the camera does not carry yet is
// added on first use.
#include <map>
#include <vector>

#include "framework/camera/CameraFunction.h"

namespace Vornik {

class CameraAction : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(CameraAction)

    void OnCreate() override;

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, const std::vector<float>& conditions);
    void StopAction(CameraFunctionType type);
    // Adds and registers the function of that type; logs an error and gives null for a type
    // the camera has no function for.
    CameraFunction* AddFunction(CameraFunctionType type);
    CameraFunction* Function(CameraFunctionType type) const;

    std::map<CameraFunctionType, platform::Ref<CameraFunction>> functionDict;

  private:
    CameraFunction* Registered(CameraFunctionType type);
};

}  // namespace Vornik
