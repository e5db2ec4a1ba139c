#pragma once
// The rope renderer for a rope whose renderer object is turned: points are drawn in its frame.
#include "game/rope/RopeRenderer.h"

class DirectRopeRenderer : public RopeRenderer {
  public:
    PLATFORM_COMPONENT_NAME(DirectRopeRenderer)

  protected:
    void DrawLine() override;
};
