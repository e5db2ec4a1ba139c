#pragma once
// The look of a ball: one skin model object under the ball, with the ball's collider on it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

class BallModel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(BallModel)
    bool needReSize = true;

    void Fields(platform::FieldVisitor& v) override { v("needReSize", needReSize); }
    // Scales the model to the ball's radius, on top of the skin's own base scale.
    void UpdateSize(float radius);
    // The frame-out judgement looks for this tag; a model without it is never out of play.
    void IgnoreFrameOut();
};
