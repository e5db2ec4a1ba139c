#pragma once
// A plain solid block: bodies rest on it (the "Block" layer the rest test probes).
#include "framework/placement/MapObject.h"

class BaseBlock : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BaseBlock)
    void OnCreate() override;
    // The block takes the colour set's block material of the stage it belongs to.
    virtual void Init();
};
