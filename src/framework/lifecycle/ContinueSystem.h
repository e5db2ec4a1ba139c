#pragma once
// Relays the continue panel's two choices, bound to its controls, to the actions the panel gave.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ContinueSystem : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ContinueSystem)

    void ResistAction(std::function<void()> continueAction, std::function<void()> cancelAction) {
        onContinue = std::move(continueAction);
        onCancel = std::move(cancelAction);
    }
    void DoContinue();
    void DoCancel();

  private:
    std::function<void()> onContinue;
    std::function<void()> onCancel;
};

}  // namespace Vornik
