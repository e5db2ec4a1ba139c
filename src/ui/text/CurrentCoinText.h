#pragma once
// The coin counter: shows the coins the player sees (the money manager's shown amount), and
// follows every change of it while subscribed.
#include <cstdint>

#include "ui/parts/TextParts.h"

namespace Vornik {

class CurrentCoinText : public TextParts {
  public:
    PLATFORM_COMPONENT_NAME(CurrentCoinText)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDestroy() override;

    void UpdateAmount(std::int64_t current);
    // Subscribes once, for counters that start unsubscribed.
    void EnableToSubScrive();

    bool subscribeToMoneyManager = true;

  protected:
    void Subscribe();
    bool subscribed_ = false;
    int handlerId_ = 0;
    platform::Ref<platform::Component> money_;  // the manager subscribed to
};

}  // namespace Vornik
