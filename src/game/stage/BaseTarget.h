#pragma once
// A target of a stage (a pin): counts once as knocked.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class BaseTarget : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(BaseTarget)

    bool IsCollided() const { return isCollided; }

    virtual void OnCollide(platform::SceneObject* /*opp*/, float /*powerRate*/) {}
    virtual void Knock(const glm::vec3& /*direction*/, float /*power*/) {}
    virtual void OnFrameOut() {}
    virtual void OnLyingDown() {}
    virtual void OnRetry() {}
    // Counts again (the stage that slides in).
    void OnRefrash() { isCollided = false; }

  protected:
    bool isCollided = false;
};
