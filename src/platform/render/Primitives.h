#pragma once
// Built-in shapes with the usual unit sizes: a box of side 1, a sphere of diameter 1, a capsule and a
// cylinder of radius 0.5 and height 2 along y, a 1 x 1 quad in the x-y plane facing -z (towards a
// camera that looks along +z). Each call builds a new mesh with normals and uvs.
#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

class SceneObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Quad };

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);  // "box"/"cube", "sphere", ...

class Primitives {
  public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));
    static std::shared_ptr<Mesh> Create(PrimitiveType type);

    // A new object in the active scene with a mesh filter and a mesh renderer showing the shape.
    static SceneObject* CreateObject(PrimitiveType type, const std::string& name = "");
};

}  // namespace platform
