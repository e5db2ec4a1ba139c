#pragma once
// A rope of the 2D world with a few nodes: 6 for a short rope, 9 for a long one. It is cut where a
// drawn segment crosses it: the rope keeps the part above the crossing, ending at a new node on
// the crossing point, and the rest falls with the body.
#include <glm/glm.hpp>

#include "game/rope/BaseRope.h"
#include "platform/core/ComponentRegistry.h"

class StraightRope : public BaseRope {
  public:
    PLATFORM_COMPONENT_NAME(StraightRope)
    // Ropes longer than this get wide node colliders, easier to strike.
    static constexpr float kWideNodeLength = 7.0f;
    static constexpr float kWideNodeRadius = 2.0f;

    // The rope's chain: the base list under this rope's own name.
    SharedNodeList& pointList = nodeList;

    void CreateNode() override;
    using BaseRope::CreateNode;
    void SplitRope(int id, float rate) override;

    void PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth, float distanceOfPoint = 0.0f);
    platform::SceneObject* PopNode(glm::vec2 pos);
};
