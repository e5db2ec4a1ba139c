#pragma once
// Draws a rope as one line through its nodes (whose own renderers are off), keeps an optional 2D
// outline of it, and splits the rope when it is cut.
#include <vector>

#include <glm/glm.hpp>

#include "game/rope/NodeList.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {
class LineRenderer;
class PolygonCollider2D;
}  // namespace platform
class BaseRope;

class RopeRenderer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(RopeRenderer)
    platform::Ref<BaseRope> myRope;
    SharedNodeList vertices = std::make_shared<NodeList>();
    platform::Ref<platform::LineRenderer> line;
    bool isHide = true;
    bool hasCollider = false;
    bool eraseRopeBothInCut = false;
    platform::Ref<platform::PolygonCollider2D> ropeColl;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;

    // Places the renderer on the rope object, at its origin.
    void Init(platform::SceneObject* hookTrans);
    // Draws this list from now on (shared with the rope, not copied).
    void UpdatePos(SharedNodeList verticesTransList);
    void Reset();
    void UpdateCollision();
    // Cuts the rope at the node with RopePoint id `ropeId`; `hookId` is the rope object's id.
    void Split(int ropeId, int hookId);
    // Cut along a drawn segment (the 2D ropes' form): the rope is split at the first pair of
    // vertices the segment crosses, at the crossing's fraction along the pair.
    virtual void OnCut(glm::vec2 startPos, glm::vec2 endPos);

    // The last outline built by UpdateCollision, relative to the renderer.
    const std::vector<glm::vec2>& outline() const { return outline_; }

  protected:
    virtual void DrawLine();
    void ApplyOutline();

  private:
    std::vector<glm::vec2> outline_;
};
