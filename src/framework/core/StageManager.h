#pragma once
// Base of the game's stage manager: builds stages and floors. Every operation is empty here.
#include <glm/glm.hpp>

#include "framework/core/ColorType.h"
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
    // The colour scheme of the stage coming into play (the one in play when none is coming).
    virtual ColorType NextColorType() const { return ColorType::Normal; }

  protected:
    glm::vec3 nextFloorPos{0.0f};
};

}  // namespace Vornik
