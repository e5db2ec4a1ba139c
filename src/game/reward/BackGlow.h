#pragma once
// The glow that turns behind a prize or a payout while it is shown.
#include "ui/parts/ImageParts.h"

class BackGlow : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(BackGlow)

    void Fields(platform::FieldVisitor& v) override;
    void OnUpdate() override;

    void Show() override;
    void Hide() override;
    void ChangeRollSpeed(int newSpeed) { speed = newSpeed; }
    bool IsShow() const { return isShow; }

    // Degrees per second.
    int speed = 30;

  private:
    bool isShow = true;
};
