/*
 * Keeps the garage's progress as plain values that other code can read without asking the garage.
 * They are a snapshot from the last Refresh that found a panel, and stay 0 and false until then.
 */
#pragma once
// The garage button of the play screen ("unlocked / total" skins); absent on the first level.
#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/TextParts.h"

class GaragePanel;

class SkinButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(SkinButton)

    void Fields(platform::FieldVisitor& v) override;
    bool CanActivate() override;
    void OnActivate() override;
    void Refresh();
    void OnClick() override;

    float UnlockRate() const { return unlockRate; }
    float BallUnlockRate() const { return ballUnlockRate; }
    bool IsAllUnlockedToPin2() const { return isAllUnlockedToPin2; }

    platform::Ref<Vornik::TextParts> rateText;
    // When empty, filled by Refresh from the active scene.
    platform::Ref<GaragePanel> garagePanel;

  private:
    float unlockRate = 0.0f;
    float ballUnlockRate = 0.0f;
    bool isAllUnlockedToPin2 = false;
};
