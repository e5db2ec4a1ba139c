#pragma once
// The payout of a cleared level: the "+N" of the coins the level earned over a turning glow, and
// the payment itself, which banks the coins in one step (five times as many after a claim video).
#include "game/reward/BackGlow.h"
#include "game/reward/GetCoinEffect.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

class PayOff : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(PayOff)
    static constexpr int kCoinCount = 15;
    static constexpr int kClaimRate = 5;
    static constexpr float kShowDuration = 0.25f;
    static constexpr float kPulseInterval = 0.07f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Pops in, then the glow turns.
    void Show() override;
    void Hide() override;
    // Banks the level's coins.
    void Pay();
    // Banks five times the level's coins, whatever `rate` says.
    void Pay(int rate);

    float Alpha() const { return group_ ? group_->alpha : 1.0f; }

    platform::Ref<Vornik::TextParts> priceText;
    platform::Ref<BackGlow> backGlow;
    platform::Ref<GetCoinEffect> coinEffect;

  private:
    void ShowPrice(long long amount);
    platform::Ref<platform::ui::CanvasGroup> group_;
};
