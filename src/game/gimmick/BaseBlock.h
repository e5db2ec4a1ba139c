#pragma once
// A plain solid block: bodies rest on it (the "Block" layer the rest test probes).
#include "framework/placement/MapObject.h"

class BaseBlock : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BaseBlock)
    void OnCreate() override;
    // The block's look comes from its template until the stage's colour scheme supplies one.
    virtual void Init() {}
};
