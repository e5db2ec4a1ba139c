#pragma once
// The continue offer after a lost game: a rewarded video continues, a cancel retries after an
// interstitial under the failure's placement key. A failed video only reveals the way back to the
// title. Nothing in this game revives, so the revive gauge stays hidden.
#include <string>

#include "framework/lifecycle/ContinueSystem.h"
#include "framework/panel/Panel.h"
#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/ReviveGauge.h"

namespace Vornik {

class ContinuePanel : public Panel {
  public:
    PLATFORM_COMPONENT_NAME(ContinuePanel)
    static constexpr const char* DefaultFailureType = "OnCancel";

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void Activate() override;

    void OnContinue();
    void OnCancel();

    platform::Ref<ImageParts> titleTransfer;
    platform::Ref<ContinueSystem> continueSystem;
    platform::Ref<ReviveGauge> reviveGauge;
    bool CanRevive = false;
    std::string FailureType;
};

}  // namespace Vornik
