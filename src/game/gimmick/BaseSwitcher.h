#pragma once
// A switch: a stage body or a pin entering its volume sets off every target in its list, in list
// order. A one-shot switch fires once and then stops listening; a plain one fires on every entry.
#include <vector>

#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

class BaseSwitchTarget;

class BaseSwitcher : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BaseSwitcher)

    void Fields(platform::FieldVisitor& v) override;
    void OnHittedEnter(platform::SceneObject* other) override;

    virtual void OnSwitch();
    virtual void PlayAnimation() {}
    bool IsSwitch() const { return isSwitch; }

    std::vector<platform::Ref<BaseSwitchTarget>> switchTargetList;
    bool isOneOnly = false;
    bool isSwitch = false;
};
