#pragma once
// Base of the game's stage manager: builds stages and floors. Every operation is empty here.
#include <glm/glm.hpp>

#include "framework/core/SingletonComponent.h"

namespace Vornik {

class StageManager : public SingletonComponent<StageManager> {
  public:
    PLATFORM_COMPONENT_NAME(StageManager)

    void OnCreate() override;

    const glm::vec3& NextFloorPos() const { return nextFloorPos; }
    void SetNextFloorPos(const glm::vec3& p) { nextFloorPos = p; }

    virtual void CreateStage() {}
    virtual void CreateInfiniteStage() {}
    virtual void CreateNextFloor() {}
    virtual void UpdateCurrentProgress(int /*floorId*/) {}

  protected:
    glm::vec3 nextFloorPos{0.0f};
};

}  // namespace Vornik
