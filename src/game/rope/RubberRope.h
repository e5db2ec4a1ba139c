#pragma once
// A stretchy rope of the 2D world: many nodes (10 to 20 by length), each joint reaching one unit
// above the next node, so the chain pulls itself taut and springs back.
#include <glm/glm.hpp>

#include "game/rope/BaseRope.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"

class RubberRope : public BaseRope {
  public:
    PLATFORM_COMPONENT_NAME(RubberRope)
    // Where each inner node's joint takes hold on the node below, in that node's space.
    static constexpr float kPointDistance = 1.0f;

    void CreateNode() override;
    using BaseRope::CreateNode;
    platform::Routine SpawnNode();
    void PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth, float distanceOfPoint);

  private:
    void BuildChain();
};
