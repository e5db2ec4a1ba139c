/*
 * Cuts a triangle mesh in two along a world plane. SplitTriangles deals the triangles out to sides
 * a and b and collects the points where edges cross the plane, ReduceMesh merges flat groups of
 * triangles on each side, and Cap closes both openings from the collected points. SliceOnce runs
 * these steps in that order, with one retry on a shifted plane, and refuses a result in which a
 * side has next to no volume. Sides and cap points are kept in the mesh's local space; the plane
 * is tested in world space.
 */
#include "game/cut/MeshSlicer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace {

// The w of the result is dropped without a division, so the matrix has to be affine.
DVector3 Apply(const glm::dmat4& m, const DVector3& p) {
    glm::dvec4 r = m * glm::dvec4(p.x, p.y, p.z, 1.0);
    return {r.x, r.y, r.z};
}

double Distance(const DVector3& a, const DVector3& b) {
    return std::sqrt((a - b).sqrMagnitude());
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, double t) {
    return a + (b - a) * static_cast<float>(t);
}

// A local direction normal to the plane, for the outline and the caps' shading.
DVector3 LocalNormal(const glm::dmat4& toWorld, const DVector3& worldNormal) {
    // The transpose of the local-to-world matrix carries a plane's normal back, also under uneven
    // scale: with x scaled by 2, world (1, 1, 0) becomes (2, 1, 0) before normalizing.
    glm::dvec3 n =
        glm::transpose(glm::dmat3(toWorld)) * glm::dvec3(worldNormal.x, worldNormal.y, worldNormal.z);
    return DVector3(n.x, n.y, n.z).normalized();
}

struct Corner {
    DVector3 p;
    glm::vec2 uv;
    glm::vec3 normal;
};

struct Triangle {
    Corner c[3];

    // Follows the winding, whatever the triangle's size. A zero-length edge gives non-numbers,
    // which fail the comparison in ReduceMesh, so such a triangle is never grouped.
    DVector3 FaceNormal() const {
        return DVector3::Cross((c[1].p - c[0].p).normalized(), (c[2].p - c[1].p).normalized()).normalized();
    }
};

std::vector<Triangle> TrianglesOf(const SliceSide& side) {
    std::vector<Triangle> out;
    for (int i = 0; i + 2 < side.IndexCount(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) t.c[k] = {side.vertices[i + k], side.uvs[i + k], side.normals[i + k]};
        out.push_back(t);
    }
    return out;
}

// Replaces the whole side, with three corners of its own for each triangle, the layout TrianglesOf
// reads back.
void Write(SliceSide& side, const std::vector<Triangle>& triangles) {
    side = SliceSide{};
    for (const Triangle& t : triangles)
        for (const Corner& c : t.c) side.Add(c.p, c.uv, c.normal);
}

// delta is held against the squared distance: 0.0001 joins points closer than 0.01.
bool Same(const DVector3& a, const DVector3& b, double delta) {
    return (a - b).sqrMagnitude() < delta;
}

}  // namespace

// Adds up the signed tetrahedra between the origin and each triangle. The sum is the enclosed
// volume only for a closed surface, so it is meaningful after Cap; a surface wound inside out
// gives a negative value.
double SliceSide::Volume() const {
    double v = 0.0;
    for (int i = 0; i + 2 < IndexCount(); i += 3)
        v += DVector3::Dot(vertices[i], DVector3::Cross(vertices[i + 1], vertices[i + 2]));
    return v / 6.0;
}

namespace MeshSlicer {

MeshSlice SplitTriangles(const platform::Mesh& mesh, const glm::dmat4& toWorld, const SlicePlane& plane) {
    MeshSlice slice;
    const glm::dmat4 toLocal = glm::inverse(toWorld);
    const auto& vertices = mesh.vertices();
    const auto& uvs = mesh.uv();
    const auto& normals = mesh.normals();
    const std::vector<int> indices = mesh.triangles();
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Corner local[3];
        DVector3 world[3];
        double s[3];
        bool onA[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int i = indices[t + k];
            // One index out of range drops the whole triangle; a missing uv or normal below only
            // becomes zero.
            if (i < 0 || i >= count) {
                valid = false;
                break;
            }
            local[k] = {DVector3(vertices[i]), i < static_cast<int>(uvs.size()) ? uvs[i] : glm::vec2(0.0f),
                        i < static_cast<int>(normals.size()) ? normals[i] : glm::vec3(0.0f)};
            world[k] = Apply(toWorld, local[k].p);
            s[k] = plane.SignedDistance(world[k]);
            // A corner exactly on the plane counts as b, so every corner has one side and a
            // crossing triangle always splits one against two.
            onA[k] = s[k] > 0.0;
        }
        if (!valid) continue;
        int onACount = onA[0] + onA[1] + onA[2];
        if (onACount == 3 || onACount == 0) {
            SliceSide& side = onACount == 3 ? slice.a : slice.b;
            for (const Corner& c : local) side.Add(c.p, c.uv, c.normal);
            continue;
        }
        // The corner alone on its side is g; f comes before it and h after it, so the winding stays.
        int g = 0;
        // onA of {true, true, false} gives g = 2, h = 0 and f = 1.
        for (int k = 0; k < 3; ++k)
            if (onA[k] != onA[(k + 1) % 3] && onA[k] != onA[(k + 2) % 3]) g = k;
        int h = (g + 1) % 3, f = (g + 2) % 3;
        // The factor is the share of the edge from g to the plane: signed distances 3 and -1 give
        // 3 / 4. g and h lie on different sides, so their distances differ and the divisor is not
        // zero.
        DVector3 ihWorld =
            world[g] + (world[h] - world[g]) * (s[g] / DVector3::Dot(plane.normal, world[g] - world[h]));
        DVector3 ifWorld =
            world[g] + (world[f] - world[g]) * (s[g] / DVector3::Dot(plane.normal, world[g] - world[f]));
        glm::vec2 uvH =
            Lerp(local[g].uv, local[h].uv, Distance(ihWorld, world[g]) / Distance(world[h], world[g]));
        glm::vec2 uvF =
            Lerp(local[g].uv, local[f].uv, Distance(ifWorld, world[g]) / Distance(world[f], world[g]));
        // The uv is blended along the edge, but both new corners take the lone corner's normal
        // unchanged.
        Corner ih{Apply(toLocal, ihWorld), uvH, local[g].normal};
        Corner iF{Apply(toLocal, ifWorld), uvF, local[g].normal};
        // Cap treats these as a loose set of points, so their order carries no meaning.
        slice.cap.push_back(ih.p);
        slice.cap.push_back(iF.p);
        SliceSide& lone = onA[g] ? slice.a : slice.b;
        SliceSide& rest = onA[g] ? slice.b : slice.a;
        for (const Corner& c : {ih, iF, local[g]}) lone.Add(c.p, c.uv, c.normal);
        // The four-sided rest ih, h, f, iF is split along the diagonal from iF to h, and both
        // halves keep the winding of g, h, f.
        for (const Corner& c : {iF, local[h], local[f], iF, ih, local[h]}) rest.Add(c.p, c.uv, c.normal);
    }
    return slice;
}

// Finds the convex outline of points lying in one plane and returns indices into `points`,
// counter-clockwise about `normal`. Fewer than three distinct points come back as they are, and
// the callers' fan loops then add nothing.
std::vector<int> OutlineCorners(const std::vector<DVector3>& points, const DVector3& normal, double delta) {
    // Each point once.
    std::vector<int> unique;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        bool seen = false;
        for (int j : unique) seen = seen || Same(points[i], points[j], delta);
        if (!seen) unique.push_back(i);
    }
    if (unique.size() < 3) return unique;

    // Coordinates in the plane: (u, v, normal) is right-handed.
    DVector3 n = normal.normalized();
    // The axis must not be nearly parallel to the normal, or the cross product would shrink
    // towards zero: n = (1, 0, 0) takes (0, 1, 0).
    DVector3 axis = std::fabs(n.x) < 0.6 ? DVector3(1, 0, 0) : DVector3(0, 1, 0);
    DVector3 u = DVector3::Cross(n, axis).normalized();
    DVector3 v = DVector3::Cross(n, u);
    struct P {
        double x, y;
        int index;
    };
    std::vector<P> ps;
    double extent = 0.0;
    for (int i : unique) {
        ps.push_back({DVector3::Dot(points[i], u), DVector3::Dot(points[i], v), i});
        extent = std::max({extent, std::fabs(ps.back().x), std::fabs(ps.back().y)});
    }
    std::sort(ps.begin(), ps.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Points on an edge between two corners are not corners.
    const double tolerance = 1e-10 * std::max(extent * extent, 1e-12);
    // Positive when the path from o over a to b bends left; the loops below drop the middle point
    // of any other bend.
    auto turn = [](const P& o, const P& a, const P& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains, each of which adds at most one entry per point.
    std::vector<P> hull(2 * ps.size());
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], ps[i]) <= tolerance) --k;
        hull[k++] = ps[i];
    }
    // The second chain walks back from the last point but one. `lower` guards the finished first
    // chain, so only points added here are taken off again.
    for (size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], ps[i]) <= tolerance) --k;
        hull[k++] = ps[i];
    }
    // The walk back ends on the starting point, which is already the first entry.
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<int> corners;
    for (const P& p : hull) corners.push_back(p.index);
    return corners;
}

// Replaces each group of triangles facing the same way with a fan over the group's convex outline.
// Returns false at the first group that is not one simple polygon; the side then holds the fans
// made so far and the other triangles unchanged, so its surface is still complete.
bool ReduceMesh(SliceSide& side, double delta) {
    std::vector<Triangle> triangles = TrianglesOf(side);
    std::vector<bool> used(triangles.size(), false);
    std::vector<Triangle> fans, kept;
    // Both exits go through here, so the side is rewritten on failure too.
    auto leave = [&](bool ok) {
        std::vector<Triangle> out = fans;
        for (size_t i = 0; i < triangles.size(); ++i)
            if (!used[i]) kept.push_back(triangles[i]);
        out.insert(out.end(), kept.begin(), kept.end());
        Write(side, out);
        return ok;
    };
    for (size_t t = 0; t < triangles.size(); ++t) {
        if (used[t]) continue;
        DVector3 facing = triangles[t].FaceNormal();
        std::vector<size_t> group{t};
        // Only the direction is compared, not the position, so parallel faces at different depths
        // land in one group and are caught by the edge count below.
        for (size_t u = t + 1; u < triangles.size(); ++u)
            if (!used[u] && DVector3::Dot(triangles[u].FaceNormal(), facing) > 1.0 - delta)
                group.push_back(u);
        if (group.size() == 1) continue;

        // Edges two triangles of the group share, one each way, are inside the polygon.
        std::vector<std::pair<Corner, Corner>> edges;
        for (size_t i : group)
            for (int k = 0; k < 3; ++k) edges.emplace_back(triangles[i].c[k], triangles[i].c[(k + 1) % 3]);
        size_t inner = 0;
        // i stays put after a removal, because erasing brings an unchecked edge to that index.
        for (size_t i = 0; i < edges.size();) {
            bool removed = false;
            for (size_t j = i + 1; j < edges.size(); ++j) {
                if (Same(edges[i].first.p, edges[j].second.p, delta) &&
                    Same(edges[i].second.p, edges[j].first.p, delta)) {
                    // j is the larger index and goes first; erasing i first would shift j.
                    edges.erase(edges.begin() + static_cast<long>(j));
                    edges.erase(edges.begin() + static_cast<long>(i));
                    ++inner;
                    removed = true;
                    break;
                }
            }
            if (!removed) ++i;
        }
        // A polygon of n triangles joined edge to edge with no inner point has n - 1 shared edges,
        // so a quad of 2 has 1. Two separate faces have fewer, and 4 triangles round an inner
        // point have 4 instead of 3.
        if (inner != group.size() - 1) return leave(false);

        std::vector<Corner> outline;
        std::vector<DVector3> points;
        for (const auto& e : edges) {
            for (const Corner& c : {e.first, e.second}) {
                outline.push_back(c);
                points.push_back(c.p);
            }
        }
        // Passing the group's own facing makes the outline run counter-clockwise about it, so the
        // fan faces the way the old triangles did. Where several corners share a place, the first
        // one's uv and normal are used.
        std::vector<int> corners = OutlineCorners(points, facing, delta);
        std::vector<Triangle> fan;
        // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
        for (size_t k = 1; k + 1 < corners.size(); ++k)
            fan.push_back({{outline[corners[0]], outline[corners[k]], outline[corners[k + 1]]}});
        fans.insert(fans.begin(), fan.begin(), fan.end());
        for (size_t i : group) used[i] = true;
    }
    return leave(true);
}

// Lays one fan of triangles over the convex outline of the cut points and gives it to both sides
// with opposite windings.
void Cap(MeshSlice& slice, const glm::dmat4& toWorld, const SlicePlane& plane, double delta) {
    if (slice.cap.empty()) return;
    DVector3 localNormal = LocalNormal(toWorld, plane.normal);
    std::vector<int> corners = OutlineCorners(slice.cap, localNormal, delta);
    // Side a lies where the normal points, so its cap looks back against the normal and b's looks
    // along it.
    const glm::vec3 facingA = (localNormal * -1.0).ToVector3(), facingB = localNormal.ToVector3();
    const glm::vec2 uv(0.0f);
    for (size_t k = 1; k + 1 < corners.size(); ++k) {
        const DVector3& p0 = slice.cap[corners[0]];
        const DVector3& pk = slice.cap[corners[k]];
        const DVector3& pk1 = slice.cap[corners[k + 1]];
        DVector3 w0 = Apply(toWorld, p0), wk = Apply(toWorld, pk), wk1 = Apply(toWorld, pk1);
        DVector3 turn = DVector3::Cross((wk - w0).normalized(), (wk1 - wk).normalized());
        // Tells which way the fan is wound in world space. If it turns along the normal, b takes
        // it as it is and a with two corners swapped; otherwise the other way round.
        bool alongNormal = DVector3::Dot(turn, plane.normal) >= delta;
        for (const DVector3& p :
             alongNormal ? std::vector<DVector3>{pk, p0, pk1} : std::vector<DVector3>{p0, pk, pk1})
            slice.a.Add(p, uv, facingA);
        for (const DVector3& p :
             alongNormal ? std::vector<DVector3>{p0, pk, pk1} : std::vector<DVector3>{pk, p0, pk1})
            slice.b.Add(p, uv, facingB);
    }
}

namespace {
// isRetry limits the recursion to one further attempt, which returns nothing if it fails to reduce
// as well.
std::optional<MeshSlice> SliceOnce(const platform::Mesh& mesh, const glm::dmat4& toWorld,
                                   const SlicePlane& plane, double delta, bool isRetry) {
    MeshSlice slice = SplitTriangles(mesh, toWorld, plane);
    for (SliceSide* side : {&slice.a, &slice.b}) {
        if (ReduceMesh(*side, delta)) continue;
        if (isRetry) return std::nullopt;
        // For a unit normal, normal * -dist is the plane's point nearest the origin; the retry's
        // plane goes through that point moved by kRetryShift on each axis.
        DVector3 shifted = plane.normal * -plane.dist + DVector3(kRetryShift, kRetryShift, kRetryShift);
        // If the retry yields nothing, the first split is used after all: ReduceMesh has left this
        // side complete, only with more triangles.
        if (auto retried = SliceOnce(mesh, toWorld, plane.Through(shifted), delta, true)) return retried;
    }
    // Comes after the reduction, so the new caps are not merged with other faces, and before the
    // volumes, which need closed surfaces.
    Cap(slice, toWorld, plane, delta);
    const double whole = std::fabs(slice.a.Volume() + slice.b.Volume());
    // The limit is relative: for a whole of 8, a side of 8e-9 or less is refused. A plane that
    // misses the mesh ends here, since one side is empty and has volume 0.
    if (slice.a.Volume() <= whole * 1e-9 || slice.b.Volume() <= whole * 1e-9) return std::nullopt;
    return slice;
}
}  // namespace

std::optional<MeshSlice> Slice(const platform::Mesh& mesh, const glm::dmat4& toWorld, const SlicePlane& plane,
                               double delta) {
    return SliceOnce(mesh, toWorld, plane, delta, false);
}

}  // namespace MeshSlicer
