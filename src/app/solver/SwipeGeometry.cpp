/*
 * Turns the scene's ropes and soft boxes into named 2D polylines and finds short lines that cut
 * across one of them. ReadCutTargets appends the boxes to what ReadRopes gathers, as two-point
 * shapes, so SwipeAcross treats both kinds alike. SwipeAcross takes a point and direction from
 * PointAlong, lays a line at right angles there and tests it against the shapes that bear another
 * name. Names therefore act as identity, which is why both readers number repeated ones. Nothing
 * is kept between calls.
 */
#include "app/solver/SwipeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/cut/SoftBox.h"
#include "game/rope/RopePoint.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace solver {

namespace {
// Half the length of a swipe: the cut's quick sweep (half a unit wide) must start clear of the nodes it
// means to reach, and a rope node's collider is a unit in radius.
constexpr float kHalfLengths[] = {2.1f, 1.75f};
// How far a swipe keeps from the other ropes: a node's radius and the cut's slab.
constexpr float kClearance = 1.3f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line and clamps to the ends: for p (5,4) and a segment from (0,0) to (2,0),
// t is 2.5, clamped to 1, so the nearest point is (2,0) and the distance 5. A segment of no length
// keeps t at 0 and measures to a, avoiding a division by zero.
float PointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
}  // namespace

bool SegmentsNear(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float margin) {
    // The signs tell on which side of one segment's line the other's ends lie; opposite signs in
    // both pairs mean a true crossing.
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Segments that don't cross are closest at an end of one of them, so four end distances are
    // enough. Touching or overlapping segments fail the strict sign test above and get a distance
    // of about 0 here.
    float best = std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                           PointSegmentDistance(d, a, b)});
    return best < margin;
}

glm::vec2 PointAlong(const std::vector<glm::vec2>& nodes, float along, glm::vec2* direction) {
    // A single node has no segment to take a direction from, and size() - 2 below would wrap
    // around.
    if (nodes.size() == 1) {
        if (direction) *direction = {0, -1};
        return nodes[0];
    }
    // Measured in segments, not in length: with 5 nodes, 0.6 gives t = 2.4, which is 0.4 of the
    // way from node 2 to node 3.
    float t = std::clamp(along, 0.0f, 1.0f) * static_cast<float>(nodes.size() - 1);
    // At the far end t equals the last node's index; holding i one lower keeps i + 1 in range, and
    // f becomes 1.
    size_t i = std::min(static_cast<size_t>(t), nodes.size() - 2);
    float f = t - static_cast<float>(i);
    glm::vec2 dir = nodes[i + 1] - nodes[i];
    // Nodes that nearly coincide give no usable direction, so straight down stands in for it.
    if (direction) *direction = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec2(0, -1);
    return glm::mix(nodes[i], nodes[i + 1], f);
}

Swipe SwipeAcross(const RopeShape& rope, float along, const std::vector<RopeShape>& all) {
    auto clean = [&](glm::vec2 a, glm::vec2 b) {
        for (const auto& other : all) {
            if (other.name == rope.name) continue;
            for (size_t i = 0; i + 1 < other.nodes.size(); ++i)
                if (SegmentsNear(a, b, other.nodes[i], other.nodes[i + 1], kClearance)) return false;
            // A shape of one node has no segments, so the loop above would miss it.
            if (other.nodes.size() == 1 && PointSegmentDistance(other.nodes[0], a, b) < kClearance) return false;
        }
        return true;
    };
    Swipe first;
    bool haveFirst = false;
    // Nearby points along the rope first, then shorter lines.
    for (float half : kHalfLengths) {
        for (float shift : {0.0f, -0.12f, 0.12f, -0.25f, 0.25f}) {
            // Shifts past either limit collapse onto it: from 0.9, both 0.12 and 0.25 try the last
            // node.
            float a = std::clamp(along + shift, 0.05f, 1.0f);
            glm::vec2 dir;
            glm::vec2 p = PointAlong(rope.nodes, a, &dir);
            glm::vec2 normal(-dir.y, dir.x);
            Swipe s{p - normal * half, p + normal * half, false};
            if (clean(s.from, s.to)) return s;
            // The first try has the asked-for point (within the limits) and the longest line, so
            // that is the one returned, marked as crossing, when no try is clear.
            if (!haveFirst) {
                first = s;
                first.crossesOthers = true;
                haveFirst = true;
            }
        }
    }
    return first;
}

std::vector<RopeShape> ReadRopes(platform::SceneObject* stageRoot, glm::vec2 origin) {
    std::vector<RopeShape> out;
    if (!stageRoot) return out;
    struct Gathered {
        size_t order;
        std::string name;
        std::vector<std::pair<int, glm::vec2>> nodes;
    };
    std::map<platform::SceneObject*, Gathered> ropes;
    for (RopePoint* point : stageRoot->GetComponentsInChildren<RopePoint>()) {
        platform::Transform* t = &point->gameObject()->transform();
        platform::Transform* rope = t->parent();
        if (!rope) continue;
        // Climbs to the grandparent unless that is the stage itself, so nodes whose parent sits
        // directly under the stage still count that parent as their rope.
        if (rope->parent() && rope->parent()->gameObject() != stageRoot) rope = rope->parent();
        // Only a rope's first node creates its entry; the map's size at that moment becomes its
        // order.
        auto [it, fresh] = ropes.try_emplace(rope->gameObject(), Gathered{ropes.size(), rope->gameObject()->name(), {}});
        glm::vec3 p = t->position();
        it->second.nodes.push_back({point->MyId(), glm::vec2(p) - origin});
    }
    std::vector<Gathered*> ordered;
    for (auto& [obj, g] : ropes) ordered.push_back(&g);
    // The map is keyed by pointer, so its own order follows memory addresses. Sorting by first
    // appearance keeps the result independent of them.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::map<std::string, int> seen;
    for (Gathered* g : ordered) {
        std::sort(g->nodes.begin(), g->nodes.end(), [](auto& a, auto& b) { return a.first < b.first; });
        RopeShape shape;
        // The first rope of a name keeps it and later ones get a number: two called "rope" become
        // "rope" and "rope#1".
        int n = seen[g->name]++;
        shape.name = n == 0 ? g->name : g->name + "#" + std::to_string(n);
        for (auto& [id, p] : g->nodes) shape.nodes.push_back(p);
        out.push_back(std::move(shape));
    }
    return out;
}

std::vector<RopeShape> ReadCutTargets(platform::SceneObject* stageRoot, glm::vec2 origin) {
    std::vector<RopeShape> out = ReadRopes(stageRoot, origin);
    if (!stageRoot) return out;
    std::map<std::string, int> seen;
    for (SoftBox* box : stageRoot->GetComponentsInChildren<SoftBox>()) {
        const platform::Transform& t = box->gameObject()->transform();
        // The box's mesh is a unit cube: its scale is its size.
        glm::vec2 centre = glm::vec2(t.position()) - origin;
        // Half the box's length as a vector: an x scale of 4 puts the two ends 2 units either side
        // of the centre. The absolute value keeps a mirrored box's length positive.
        glm::vec2 along = glm::vec2(t.right()) * (std::abs(t.lossyScale().x) * 0.5f);
        std::string name = "soft:" + box->gameObject()->name();
        int n = seen[name]++;
        if (n > 0) name += "#" + std::to_string(n);
        out.push_back({name, {centre - along, centre + along}});
    }
    return out;
}

}  // namespace solver
