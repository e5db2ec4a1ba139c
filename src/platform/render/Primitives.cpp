/*
 * Builds simple meshes in code by two routes. Flat shapes push rectangles into a Builder, which
 * gathers the vertex arrays and hands them to a new mesh; round shapes trace a profile of (radius,
 * height) points with normals from bottom to top and have LatheWithNormals turn it into a surface.
 * Create maps an enum value to a shape with default sizes, and CreateObject puts that mesh on a
 * new object.
 */
#include "platform/render/Primitives.h"

#include <cmath>

#include "platform/core/Template.h"
#include "platform/render/LatheBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

// Matching is exact and case-sensitive: "cube" is found, while "Cube" gives nullopt.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    if (name == "box" || name == "cube") return PrimitiveType::Cube;
    if (name == "sphere") return PrimitiveType::Sphere;
    if (name == "capsule") return PrimitiveType::Capsule;
    if (name == "cylinder") return PrimitiveType::Cylinder;
    if (name == "quad") return PrimitiveType::Quad;
    return std::nullopt;
}

namespace {

struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<int> tri;

    // A rectangle facing `normal`; `right` and `up` span it as a viewer in front of it sees it, so
    // cross(right, up) = -normal. Corners wind clockwise from the front.
    void Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& right, const glm::vec3& up) {
        // Indices count on from the vertices already stored: the second face of a box starts at 4
        // and adds 4, 7, 6 and 4, 6, 5. Faces share no vertices, so each keeps its own flat normal
        // up to the edge.
        int base = static_cast<int>(v.size());
        const glm::vec3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                      center - right + up};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v.push_back(corners[i]);
            n.push_back(normal);
            uv.push_back(uvs[i]);
        }
        // bottom-left, top-left, top-right and bottom-left, top-right, bottom-right
        tri.insert(tri.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    // Moves the arrays out, so one Builder serves for one mesh.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(tri));
        return mesh;
    }
};

constexpr float kPi = static_cast<float>(M_PI);

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    Builder b;
    b.Face({0, 0, -h.z}, {0, 0, -1}, {h.x, 0, 0}, {0, h.y, 0});
    b.Face({0, 0, h.z}, {0, 0, 1}, {-h.x, 0, 0}, {0, h.y, 0});
    b.Face({h.x, 0, 0}, {1, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    b.Face({-h.x, 0, 0}, {-1, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
    b.Face({0, h.y, 0}, {0, 1, 0}, {h.x, 0, 0}, {0, 0, h.z});
    b.Face({0, -h.y, 0}, {0, -1, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    return b.Build("box");
}

std::shared_ptr<Mesh> Primitives::Quad(const glm::vec2& size) {
    Builder b;
    b.Face({0, 0, 0}, {0, 0, -1}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
    return b.Build("quad");
}

namespace {

// Quarter arc of a circle of radius r around height y, from angle a0 to a1 (radians, 0 = equator).
void Arc(std::vector<glm::vec2>& p, std::vector<glm::vec2>& n, float r, float y, float a0, float a1,
         int steps) {
    for (int k = 0; k <= steps; ++k) {
        float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps);
        glm::vec2 d(std::cos(a), std::sin(a));
        // In floats the cosine of half pi is not exactly 0; snapping puts the pole on the axis
        // itself.
        if (std::abs(std::abs(a) - kPi * 0.5f) < 1e-6f) d = glm::vec2(0.0f, a > 0 ? 1.0f : -1.0f);  // poles
        p.emplace_back(r * d.x, y + r * d.y);
        n.push_back(d);
    }
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> p, n;
    // One step would give just the two poles with no width between them, so two is the minimum.
    Arc(p, n, radius, 0.0f, -kPi * 0.5f, kPi * 0.5f, std::max(rings, 2));
    auto mesh = LatheWithNormals(p, n, segments);
    mesh->SetName("sphere");
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    // Half the length of the straight part. The default height 2 and radius 0.5 give 0.5, so the
    // caps are centred at y = -0.5 and 0.5 and end at -1 and 1. A height below twice the radius
    // gives 0, which leaves a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> p, n;
    Arc(p, n, radius, -half, -kPi * 0.5f, 0.0f, std::max(rings, 1));
    // Each arc has its own equator point with an outward normal; the span between the two is the
    // straight side.
    Arc(p, n, radius, half, 0.0f, kPi * 0.5f, std::max(rings, 1));
    auto mesh = LatheWithNormals(p, n, segments);
    mesh->SetName("capsule");
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    std::vector<glm::vec2> p{{radius, -height * 0.5f}, {radius, height * 0.5f}}, n{{1, 0}, {1, 0}};
    auto mesh = LatheWithNormals(p, n, segments);
    mesh->SetName("cylinder");
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Box();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only when the value is outside the enum.
    return Box();
}

SceneObject* Primitives::CreateObject(PrimitiveType type, const std::string& name) {
    // Indexed by the enum's value, so the order must match PrimitiveType.
    static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Quad"};
    SceneObject* obj = platform::CreateObject(name.empty() ? kNames[static_cast<int>(type)] : name);
    obj->AddComponent<MeshFilter>()->SetSharedMesh(Create(type));
    obj->AddComponent<MeshRenderer>();
    return obj;
}

}  // namespace platform
