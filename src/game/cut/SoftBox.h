#pragma once
// A box the swipe slices like a rope: its mesh is split along the cutting plane into two closed
// pieces, each a soft box of its own that keeps the box's motion and can be sliced again once it
// has been in play for a moment.
#include <memory>

#include <glm/glm.hpp>

#include "game/cut/MeshSlicer.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Mesh;
class MeshFilter;
class Rigidbody;
}  // namespace platform

class SoftBox : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(SoftBox)
    // How long a box (or a piece) must have been in play before it can be sliced.
    static constexpr float kReadyDelay = 0.2f;

    platform::Ref<platform::MeshFilter> attachedMeshFilter;
    std::shared_ptr<const platform::Mesh> attachedMesh;
    bool coliBool = false;
    // Tolerance for points being one (squared distance) and directions being parallel.
    double delta = static_cast<double>(1e-9f);
    platform::Ref<platform::Rigidbody> myRb;
    // Tint of the faces a cut opened (their uvs are all (0, 0)) against the box's own faces.
    glm::vec4 cutFaceColor{0.72f, 0.6f, 0.5f, 1.0f};

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void BoolOn() { coliBool = true; }

    // Slices the box by a world-space plane; nothing happens before the box is ready, or when the
    // plane leaves all of the box on one side.
    void Cut(const SlicePlane& cutPlane);

    // The mass of a piece: the one with fewer triangles is lighter, never under 0.1.
    static float PieceMass(float sourceMass, int ownIndexCount, int otherIndexCount);

  private:
    platform::Routine ReadyLater();
    // True when the box was replaced by its pieces.
    bool CutWith(const SlicePlane& cutPlane);
    void BuildPiece(const SliceSide& side, float mass);
    bool started_ = false;
};
