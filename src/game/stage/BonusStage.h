#pragma once
// A bonus stage: a limited number of balls, each revived on its rope when the last one is used up;
// it ends as cleared when its pins are knocked or its balls are used.
#include <glm/glm.hpp>

#include "game/stage/Stage.h"

class TutorialFinger;

class BonusStage : public Stage {
  public:
    PLATFORM_COMPONENT_NAME(BonusStage)

    void Fields(platform::FieldVisitor& v) override;
    void Prepare() override;
    void OnFrameOutBall() override;
    void OnStoppedBall() override;
    void OnClear() override;

    void UsedBall();
    void ReviveBall();

    int RemainCount() const { return remainCount; }
    platform::SceneObject* CurrentUseTarget() const { return currentUseTarget.get(); }

  private:
    platform::Ref<platform::SceneObject> ball;  // the bonus ball placed in the template
    glm::vec3 revivePos{0.0f};
    platform::Ref<platform::SceneObject> rope;  // the rope holding the ball
    int remainCount = 2;
    platform::Ref<platform::SceneObject> currentUseTarget;
    // What a new ball is made from: the ball's own node of the stage template, so that a revived
    // ball starts as the first one did, without the parts a ball gains in play.
    platform::Asset<platform::Template> ballTemplate;
};

// The first stage of the game: shows the cut hint from when it is live until it is cleared.
class FirstStage : public Stage {
  public:
    PLATFORM_COMPONENT_NAME(FirstStage)
    void Fields(platform::FieldVisitor& v) override;
    void OnSlided() override;
    void OnClear() override;

  protected:
    platform::Ref<platform::SceneObject> tutorialCanvas;
    platform::Ref<TutorialFinger> finger;
};

// A stage that shows the cut hint on one shown level number only. Its gimmicks stay off.
class TutorialStage : public Stage {
  public:
    PLATFORM_COMPONENT_NAME(TutorialStage)
    void Fields(platform::FieldVisitor& v) override;
    void OnSlided() override;
    void OnClear() override;

  protected:
    platform::Ref<platform::SceneObject> tutorialCanvas;
    platform::Ref<TutorialFinger> finger;
    int firstShownLevelNum = 1;
};
