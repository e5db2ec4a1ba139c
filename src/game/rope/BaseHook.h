#pragma once
// The hook model at the top of a rope; it wears the stage's hook material.
#include "framework/placement/MapObject.h"
#include "platform/core/ComponentRegistry.h"

class BaseHook : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BaseHook)
    void OnEnable() override;
    virtual void OnUpdateMat();
};
