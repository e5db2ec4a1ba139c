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
    void OnStart() override;
    void OnActivate() override;
    void OnDestroy() override;

    // Shows `current`; a rise rolls up to it over countUpDuration while the counter is shown.
    void UpdateAmount(std::int64_t current);
    // Subscribes once, for counters that start unsubscribed.
    void EnableToSubScrive();

    bool subscribeToMoneyManager = true;
    // Seconds a rise of the amount takes to count up; 0 shows every amount at once.
    float countUpDuration = 0.0f;

  protected:
    void Subscribe();
    void ShowAmount(std::int64_t amount);
    bool subscribed_ = false;
    std::int64_t shownAmount_ = -1;
    TweenHandle countCor_;
    int handlerId_ = 0;
    platform::Ref<platform::Component> money_;  // the manager subscribed to
};

}  // namespace Vornik
