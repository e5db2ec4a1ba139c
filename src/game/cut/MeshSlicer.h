#pragma once
// A box mesh sliced by a plane: the two sides as triangle lists (every vertex its own, in the
// mesh's local coordinates) and the cut's outline on the plane, gathered while the triangles are
// split. SoftBox turns the two sides into bodies.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "game/cut/DVector3.h"

namespace platform {
class Mesh;
}

// Points p of the plane satisfy Dot(normal, p) + dist = 0; normal is a unit vector in world space.
struct SlicePlane {
    DVector3 normal;
    double dist = 0.0;

    double SignedDistance(const DVector3& p) const { return DVector3::Dot(normal, p) + dist; }
    // The same plane moved to pass through `point`.
    SlicePlane Through(const DVector3& point) const { return {normal, -DVector3::Dot(normal, point)}; }
};

// One side: consecutive triples are triangles.
struct SliceSide {
    std::vector<DVector3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;

    int IndexCount() const { return static_cast<int>(vertices.size()); }
    void Add(const DVector3& p, glm::vec2 uv, glm::vec3 normal) {
        vertices.push_back(p);
        uvs.push_back(uv);
        normals.push_back(normal);
    }
    // The volume the triangles enclose, in local units (positive when they face outwards).
    double Volume() const;
};

struct MeshSlice {
    // Side A: signed distance above 0; side B: the rest, the plane itself included.
    SliceSide a, b;
    // Crossing points of the split triangles, in pairs (local coordinates).
    std::vector<DVector3> cap;
};

namespace MeshSlicer {

// The retry of a cut whose faces do not merge moves the plane through this offset on every axis.
constexpr double kRetryShift = 0.02;

// The whole slice: split, merged, capped. When the faces of a side do not merge, the cut is made
// once more with the plane shifted; when that fails too, the first cut goes on with what merged.
// Nothing when the plane leaves the whole mesh on one side (or only touches it).
std::optional<MeshSlice> Slice(const platform::Mesh& mesh, const glm::dmat4& toWorld, const SlicePlane& plane,
                               double delta);

// Splits every triangle of the mesh by the plane. `toWorld` is the mesh object's local-to-world
// matrix; sides and cap stay in local coordinates.
MeshSlice SplitTriangles(const platform::Mesh& mesh, const glm::dmat4& toWorld, const SlicePlane& plane);

// Merges each set of same-facing triangles of a side into one fan over their outline. False, with
// the side left as far as it got, when a set does not form one connected polygon.
bool ReduceMesh(SliceSide& side, double delta);

// Closes both sides with the cut's outline: side A's cap faces against the plane's normal, side
// B's along it; cap vertices have uv (0, 0).
void Cap(MeshSlice& slice, const glm::dmat4& toWorld, const SlicePlane& plane, double delta);

// The corners of a convex outline lying in a plane of normal `normal`, once each, in turn about
// the normal (counter-clockwise by the right-hand rule); points within sqrt(delta) are one.
std::vector<int> OutlineCorners(const std::vector<DVector3>& points, const DVector3& normal, double delta);

}  // namespace MeshSlicer
