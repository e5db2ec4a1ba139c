#pragma once
// The object that carries the main camera: it glides from stage to stage, so the view moves with it.
#include <functional>

#include "framework/placement/MapObject.h"

class StageSlider : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(StageSlider)

    void Fields(platform::FieldVisitor& v) override;

    void UpdateStageDistance(int d) { distance = d; }
    glm::vec3 GetCurrentStagePos() const { return currentPos; }
    glm::vec3 GetNextStagePos() const;
    // Glides to the target over `duration`; the stage hands over at 85 % of it.
    void SlideToNextStage(platform::SceneObject* target, float duration, std::function<void()> onFinish);

    int distance = 0;
    int count = 0;
    glm::vec3 currentPos{0.0f};

  private:
    platform::Routine Slide(float duration, std::function<void()> onFinish);
};
