#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates, vertex colours and one
// triangle list per sub-mesh. Triangles wind clockwise seen from their front, as the game's sliced
// meshes are built. The renderer uploads a mesh when it first draws it and again after every change
// (each setter bumps `version`), so meshes are built and edited freely at run time and in headless runs.
//
// Mesh assets: "meshes/pin.gltf" / ".glb" (glTF 2.0) or "meshes/box.json", a built-in shape:
//   {"primitive": "box" | "sphere" | "capsule" | "cylinder" | "quad"}
//   {"lathe": {"profile": [[radius, height], ...], "segments": 24}}
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace platform {

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    // A copy is a new mesh with the same data (and a new identity for the renderer).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting vertices keeps the other channels only when they still match the vertex count.
    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> c);

    // All sub-meshes' triangles in one list (the form most code wants); setting it makes one sub-mesh.
    std::vector<int> triangles() const;
    void SetTriangles(std::vector<int> indices);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> indices, int subMesh);

    void Clear();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Local bounds of the vertices, kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }

    // Checks indices against the vertex count and channel sizes; empty when the mesh is sound.
    std::string Validate() const;

    unsigned long version() const { return version_; }
    // Identity that stays with this mesh object for its life (copies get a new one).
    unsigned long uid() const { return uid_; }

    static std::shared_ptr<Mesh> LoadAsset(const std::string& path);
    // Loads a glTF 2.0 file (.gltf or .glb); throws LoadError naming the file.
    static std::shared_ptr<Mesh> LoadGltf(const std::filesystem::path& file, const std::string& displayName);

  private:
    void Touch() { ++version_; }
    static unsigned long NextUid();

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    unsigned long version_ = 1;
    unsigned long uid_ = NextUid();
};

}  // namespace platform
