#pragma once
// The level-clear screen's invitation to the garage: shown only while a random unlock is affordable
// with the coins shown (the level's payout included) and some ball skin is still locked.
#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/KagayakiEffect.h"

class SkinButton;
class UnlockRandomButton;

class TransSkinButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(TransSkinButton)

    void Fields(platform::FieldVisitor& v) override;
    bool CanActivate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void PlayAnimation() override;
    void Stop();

    platform::Ref<Vornik::KagayakiEffect> kagayakiEffect;
    platform::Ref<UnlockRandomButton> unlockRundomButton;
    platform::Ref<SkinButton> skinButton;

  private:
    platform::RoutineId appealLoop;
};
