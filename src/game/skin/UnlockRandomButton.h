#pragma once
// The garage's random-unlock button: its price climbs 200, 500, 700, 1000, then 1300 for every later
// unlock; the count of unlocks is kept encrypted under "CountOfRandomUnlock". While the wallet cannot
// pay, the button ignores touches and a guard image covers it.
#include <array>

#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/KagayakiEffect.h"
#include "ui/parts/TextParts.h"

enum class GroupType : int;

class UnlockRandomButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(UnlockRandomButton)
    static constexpr const char* UseCountKey = "CountOfRandomUnlock";

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void UpdateCurrentPrice();
    void UpdatePrice(GroupType groupType);
    void UpdateState();
    // The stored wallet pays the price.
    bool CanUse() const;
    // The shown coins (counting those still flying to the counter) reach the price.
    bool CanUseOnView() const;
    void OnPaid();
    void Stop();

    int CurrentPrice() const { return currentPrice; }
    int UseCount() const { return useCount; }

    platform::Ref<Vornik::TextParts> priceText;
    platform::Ref<Vornik::KagayakiEffect> kagayakiEffect;
    platform::Ref<Vornik::ImageParts> guardImage;
    std::array<int, 5> priceIndex{200, 500, 700, 1000, 1300};

  private:
    void ShowPrice();
    int useCount = 0;
    int currentPrice = 200;
    platform::RoutineId appealLoop;
};
