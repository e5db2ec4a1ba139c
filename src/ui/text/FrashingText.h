#pragma once
// A text that blinks while it is active: fades out over frashDuration, back in over frashDuration,
// rests 0.1 s, and again.
#include "ui/parts/TextParts.h"

namespace Vornik {

class FrashingText : public TextParts {
  public:
    PLATFORM_COMPONENT_NAME(FrashingText)
    static constexpr float kRest = 0.1f;

    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;

    float frashDuration = 0.5f;

  protected:
    platform::Routine Blink();
    platform::RoutineId frashCor;
};

}  // namespace Vornik
