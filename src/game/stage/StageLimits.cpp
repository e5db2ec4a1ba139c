/*
 * Measures a stage's JSON template against fixed limits without building the stage. Flatten turns
 * the tree into a list of nodes with world matrices, Of walks that list to count bodies, joints
 * and reach, and Resolve finds a rope's hanging body so that the distance to it gives the node
 * count. Check runs Of and throws for the first limit passed. The nodes point into the template's
 * JSON, so it must outlive them.
 */
#include "game/stage/StageLimits.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/rope/BaseRope.h"
#include "game/rope/RopeGeometry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LoadError.h"
#include "platform/core/Template.h"

namespace {

using Json = nlohmann::json;

// One object of the expanded tree, with where it stands about the stage's origin.
struct Node {
    const Json* json;
    std::string path;  // as load errors name it: children[2].children[0]
    glm::mat4 world;
    int parent;
    int scope;  // the node its relative references start from (the root of the template it came from)
};

// A missing key, a wrong length or a non-number yields the whole fallback, never a partly read
// vector.
glm::vec3 Vec3(const Json& node, const char* key, glm::vec3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    for (auto& x : *it)
        if (!x.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Appends the node before its children, so a parent's index is always lower than its descendants'
// and its world matrix is ready when they multiply by it. Resolve relies on this order as well.
void Flatten(const Json& json, const std::string& path, int parent, std::vector<Node>& out) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), Vec3(json, "position", glm::vec3(0.0f))) *
                      glm::mat4_cast(glm::quat(glm::radians(Vec3(json, "rotation", glm::vec3(0.0f))))) *
                      glm::scale(glm::mat4(1.0f), Vec3(json, "scale", glm::vec3(1.0f)));
    int index = static_cast<int>(out.size());
    // The root and nodes marked $scope open a scope of their own; others inherit the parent's.
    int scope = parent < 0 || json.value("$scope", false) ? index : out[static_cast<size_t>(parent)].scope;
    out.push_back({&json, path, parent < 0 ? local : out[static_cast<size_t>(parent)].world * local, parent, scope});
    auto kids = json.find("children");
    if (kids == json.end() || !kids->is_array()) return;
    for (size_t i = 0; i < kids->size(); ++i)
        Flatten((*kids)[i], path + (path.empty() ? "" : ".") + "children[" + std::to_string(i) + "]", index, out);
}

// A reference as templates write it: child names (or #index) from `base`, "/" from the stage root.
int Resolve(const std::vector<Node>& nodes, int base, const std::string& ref) {
    // Walks one path part at a time: "#1/arm" goes to the second child of base, then to that
    // child's first child named arm. Returns -1 as soon as a part matches no child.
    std::string rest = ref;
    if (!rest.empty() && rest[0] == '/') {
        base = 0;
        rest = rest.substr(1);
    }
    size_t start = 0;
    while (start <= rest.size()) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? rest.size() + 1 : slash + 1;
        // Empty parts are skipped, so a doubled or trailing slash changes nothing.
        if (part.empty()) continue;
        int found = -1, sibling = 0;
        // Children come after their parent in the list, so the search starts at base + 1; with
        // duplicate names the first sibling wins.
        for (size_t i = static_cast<size_t>(base) + 1; i < nodes.size() && found < 0; ++i) {
            if (nodes[i].parent != base) continue;
            bool byIndex = part[0] == '#' && part.substr(1) == std::to_string(sibling);
            if (byIndex || nodes[i].json->value("name", std::string()) == part) found = static_cast<int>(i);
            ++sibling;
        }
        if (found < 0) return -1;
        base = found;
    }
    return base;
}

// The rope class behind a component type, if it is one (its defaults, such as addNodePoint, with it).
const BaseRope* RopeClass(const std::string& type) {
    // Each thread makes one instance per type and keeps it, so the returned pointer stays valid
    // for the thread's life. Types that are not ropes are cached too and give null.
    thread_local std::map<std::string, std::unique_ptr<platform::Component>> made;  // tables load in game threads
    auto it = made.find(type);
    if (it == made.end()) it = made.emplace(type, platform::ComponentRegistry::Create(type)).first;
    return dynamic_cast<const BaseRope*>(it->second.get());
}

glm::vec3 Position(const Node& n) {
    return glm::vec3(n.world[3]);
}

}  // namespace

StageLimits::Measure StageLimits::Of(const platform::Template& stage) {
    std::vector<Node> nodes;
    Flatten(stage.root(), "", -1, nodes);
    Measure m;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        glm::vec3 p = Position(n);
        // Only x and y count: an object at (3, -60, 90) has a reach of 60.
        float reach = std::max(std::abs(p.x), std::abs(p.y));
        if (reach > m.extent || i == 0) {
            m.extent = reach;
            m.farthestPath = n.path;
        }
        auto comps = n.json->find("components");
        if (comps == n.json->end() || !comps->is_array()) continue;
        for (size_t c = 0; c < comps->size(); ++c) {
            const Json& comp = (*comps)[c];
            std::string type = comp.value("type", std::string());
            if (type == "Rigidbody") ++m.bodies;
            if (type == "HingeJoint") ++m.joints;
            const BaseRope* rope = RopeClass(type);
            if (!rope) continue;
            const Json fields = comp.value("fields", Json::object());
            auto target = fields.find("hangTargetTrans");
            // A rope without a target reference adds nothing to the counts.
            if (target == fields.end() || !target->is_object() || !target->contains("ref")) continue;
            std::string where = n.path + (n.path.empty() ? "" : ".") + "components[" + std::to_string(c) + "](" +
                                type + ").fields.hangTargetTrans";
            std::string ref = (*target)["ref"].is_string() ? (*target)["ref"].get<std::string>() : "";
            int body = Resolve(nodes, n.scope, ref);
            if (body < 0) throw platform::LoadError(stage.file(), where, "dangling reference '" + ref + "'");
            // The class default holds unless the template gives an integer.
            int extra = rope->addNodePoint;
            auto add = fields.find("addNodePoint");
            if (add != fields.end() && add->is_number_integer()) extra = add->get<int>();
            glm::vec3 hook = Position(n), hanging = Position(nodes[static_cast<size_t>(body)]);
            int count = rope->NodeCount(glm::length(glm::vec2(hook - hanging)), extra);
            // On a tie the first rope found stays the one named.
            if (count > m.longestRope) {
                m.longestRope = count;
                m.longestRopePath = where;
            }
            // A rope of 8 nodes adds 8 bodies and 9 joints, the ninth holding the hanging body.
            m.bodies += count;
            m.joints += count + 1;
        }
    }
    return m;
}

void StageLimits::Check(const platform::Template& stage) {
    Measure m = Of(stage);
    auto refuse = [&](const std::string& path, const char* what, double value, double limit) {
        throw platform::LoadError(stage.file(), path, fmt::format("{} ({}, at most {})", what, value, limit));
    };
    // The one object at fault first, then the stage as a whole.
    if (m.longestRope > maxRopeNodes)
        refuse(m.longestRopePath, "the rope needs too many nodes (one per unit from hook to body)", m.longestRope,
               maxRopeNodes);
    if (m.extent > maxExtent)
        refuse(m.farthestPath, "the object stands too far from the stage's origin", m.extent, maxExtent);
    if (m.bodies > maxBodies)
        refuse("", "too many rigid bodies in the stage, a body per rope node included", m.bodies, maxBodies);
    if (m.joints > maxJoints)
        refuse("", "too many hinge joints in the stage, a joint per rope node included", m.joints, maxJoints);
}
