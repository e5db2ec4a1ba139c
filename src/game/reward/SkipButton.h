#pragma once
// The skip offer after the second retry of a stage: it squashes in with a light haptic impact and
// withdraws after 4 s (or when the player touches the playing area). A tap asks for the rewarded
// video "SkipStage"; its reward skips the stage.
#include "platform/core/Routine.h"
#include "ui/parts/ButtonParts.h"

class SkipButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(SkipButton)
    static constexpr float kSquashDuration = 0.2f;
    static constexpr float kOfferSeconds = 4.0f;

    void Activate() override;
    void Deactivate() override;
    void OnClick() override;
    // The reward of the video: the current stage counts as cleared, and the offer goes away.
    void OnRewarded();

  private:
    platform::Routine Countdown();
    platform::RoutineId countdownCor;
};
