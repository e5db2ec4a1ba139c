#pragma once
// The title screen, over the live first stage. From level number 11 on (shown as level 12) it also
// offers the cross-promotion video.
#include "framework/panel/Panel.h"
#include "platform/core/Ref.h"
#include "sdk/device/CrossPromotionAdPlayer.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class TitlePanel : public Panel {
  public:
    PLATFORM_COMPONENT_NAME(TitlePanel)
    // Levels up to this number show no cross-promotion.
    static constexpr int kLastLevelWithoutCrossPromotion = 10;

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    void Activate() override;
    void Deactivate() override;

    bool ShowsCrossPromotion() const { return currentLevel > kLastLevelWithoutCrossPromotion; }

    // The cross-promotion slot: hidden up to level 10; from level 11 it plays and is shown with
    // the title.
    platform::Ref<Mabble::CrossPromotionAdPlayer> crossPromotion;
    // The title's window, closed when the title opens so touches pass through to the start area.
    platform::Ref<ImageParts> window;
    int currentLevel = 0;
};

}  // namespace Vornik
