#pragma once
// The in-play screen: level caption, retry and skip buttons, the retry icon, the skin button and
// the stage dots. A newly shown game panel offers neither retry nor skip.
#include "framework/panel/Panel.h"
#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/text/LevelText.h"

namespace Vornik {

class GamePanel : public Panel {
  public:
    PLATFORM_COMPONENT_NAME(GamePanel)

    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;

    // Offers (true) or withdraws (false) the retry button.
    void UpdateRetryButtonState(bool isShow);
    void UpdateSkipButton(bool isShow);
    // After a retry: from the second retry of a stage on the skip button is offered; the retry
    // button goes away in every case.
    void OnRetryed(int retryCount);
    // Bonus stages show neither the retry icon nor the skin button.
    void EraseUnnecessaryUI();

    platform::Ref<ButtonParts> retryButton;
    platform::Ref<ButtonParts> skipButton;
    platform::Ref<LevelText> levelText;
    platform::Ref<ButtonParts> retryIcon;
    platform::Ref<ButtonParts> skinButton;
};

}  // namespace Vornik
