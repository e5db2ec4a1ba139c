#pragma once
// A small line over every screen that tells the player, once for each stretch of failed saves (a
// read-only data folder, a full disk), that progress is not being saved: play goes on with the
// progress that was read, and without it the player would learn only on the next start that the
// run's levels and coins are gone. It shows in the player's language for a few seconds, fades out
// with its backing through the object's group, and writes the trace line `notice`.
#include "platform/core/Ref.h"
#include "ui/parts/TextParts.h"
#include "ui/parts/UiParts.h"

namespace platform::ui {
class CanvasGroup;
}

namespace Vornik {

class UnsavedProgressNotice : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(UnsavedProgressNotice)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    // Asks the preference store each frame whether a new stretch of failed saves has begun.
    void OnUpdate() override;

    bool IsShowing() const { return showing_.IsRunning(); }

    platform::Ref<TextParts> label;
    float holdSeconds = 4.0f;
    float fadeSeconds = 1.0f;

  private:
    void Announce();
    void SetAlpha(float alpha);

    platform::Ref<platform::ui::CanvasGroup> group_;
    TweenHandle showing_;
};

}  // namespace Vornik
