/*
 * Keeps the editable triangle data of a mesh and turns asset paths into meshes. Setters replace a
 * whole channel and then bump the version, which tells the renderer to upload again. SetVertices
 * goes first when several channels change, since it drops channels of another length and refreshes
 * the bounds; the other setters store what they are given, and Validate reports what does not fit
 * together. LoadAsset picks a source by path: a mesh registered at run time, a glTF file, or a
 * JSON description built by Primitives or Lathe.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/render/AssetFile.h"
#include "platform/render/Lathe.h"
#include "platform/render/Primitives.h"
#include "platform/render/RuntimeAssets.h"

namespace platform {

// Ids start at 1 and are handed out by an atomic counter, so meshes created on different threads
// still get different ones.
unsigned long Mesh::NextUid() {
    static std::atomic<unsigned long> next{1};
    return next++;
}

// uid_ and version_ are left out on purpose: they fall back to their member initialisers, so the
// copy has a fresh uid and starts at version 1. A field added to the class has to be added here
// and in the assignment operator too.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

// Assignment keeps this object's uid_, since it is still the same mesh with new contents, and
// reports the change through the version instead.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uv_ = other.uv_;
    colors_ = other.colors_;
    subMeshes_ = other.subMeshes_;
    bounds_ = other.bounds_;
    Touch();
    return *this;
}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    // The new positions must be in place before these size checks. With an equal count the old
    // normals stay, even if the shape changed, so a caller that moves vertices runs
    // RecalculateNormals afterwards. Triangle lists are not touched: going from 24 vertices to 20
    // leaves an index 23 where it was.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> c) {
    colors_ = std::move(c);
    Touch();
}

// Builds a new vector on each call by joining the lists in sub-mesh order, so a loop should hold
// on to the result.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> indices) {
    subMeshes_.assign(1, std::move(indices));
    Touch();
}

// There is at least one sub-mesh afterwards, even for a count of 0 or less. Shrinking discards the
// lists at the end, growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(std::max(count, 1));
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so that the reference returned for an index out of range stays valid after the call.
    // A reference to a real list lasts until the sub-meshes are next changed.
    static const std::vector<int> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[subMesh];
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0) return;
    // Writing past the end fills the gap with empty lists: index 3 on a mesh with one sub-mesh
    // gives four, of which 1 and 2 are empty. A negative index changes nothing and leaves the
    // version alone.
    if (subMesh >= subMeshCount()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Keeps one empty sub-mesh, as in a newly constructed mesh. Name and uid survive.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    const int count = vertexCount();
    for (auto& s : subMeshes_) {
        // The bound t + 2 skips an incomplete triangle at the end of a list, and triangles with an
        // index outside the vertices are passed over, so unfinished data does not read out of
        // range.
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            int a = s[t], b = s[t + 1], c = s[t + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            // Clockwise front faces: the front normal is (b - a) x (c - a). Its length weights by area.
            glm::vec3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // Adding the unnormalised cross products lets a triangle of area 2 pull twice as hard
            // as one of area 1. Vertices that share a position but have separate indices are
            // summed apart, which keeps hard edges hard.
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (auto& v : n) {
        float len = glm::length(v);
        // A vertex used by no triangle, or just by degenerate ones, has a zero sum and would
        // divide by zero, so it gets -Z.
        v = len > 0.0f ? v / len : glm::vec3(0.0f, 0.0f, -1.0f);
    }
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Returns the first problem found. An empty channel counts as absent and passes; a filled one
// needs exactly one entry per vertex.
std::string Mesh::Validate() const {
    const size_t n = vertices_.size();
    if (!normals_.empty() && normals_.size() != n) return "normals do not match the vertex count";
    if (!uv_.empty() && uv_.size() != n) return "uvs do not match the vertex count";
    if (!colors_.empty() && colors_.size() != n) return "colors do not match the vertex count";
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        if (subMeshes_[s].size() % 3 != 0)
            return "sub-mesh " + std::to_string(s) + " has an index count that is not a multiple of 3";
        for (int i : subMeshes_[s])
            if (i < 0 || static_cast<size_t>(i) >= n)
                return "sub-mesh " + std::to_string(s) + " has index " + std::to_string(i) + " outside 0.." +
                       std::to_string(n);
    }
    return {};
}

namespace {

// "verticalShade": [bottom, top] grey levels the vertex colours run between from the lowest to the
// highest vertex, so a flat quad tinted by its material reads as a soft gradient.
void ShadeVertically(Mesh& mesh, const nlohmann::json& shade, const std::string& path) {
    if (!shade.is_array() || shade.size() != 2 || !shade[0].is_number() || !shade[1].is_number())
        throw LoadError(path, "verticalShade", "expected [bottom, top] numbers");
    const auto& vertices = mesh.vertices();
    if (vertices.empty()) return;
    float low = vertices[0].y, high = vertices[0].y;
    for (const auto& v : vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    float bottom = shade[0].get<float>(), top = shade[1].get<float>();
    std::vector<glm::vec4> colors;
    colors.reserve(vertices.size());
    for (const auto& v : vertices) {
        // A mesh with no height would divide by zero, so it takes the top level throughout.
        // Otherwise, with [0.2, 1.0] and heights from -0.5 to 0.5, a vertex at 0 has t = 0.5 and
        // grey 0.6.
        float t = high > low ? (v.y - low) / (high - low) : 1.0f;
        float grey = bottom + (top - bottom) * t;
        colors.emplace_back(grey, grey, grey, 1.0f);
    }
    mesh.SetColors(std::move(colors));
}

// "primitive" is looked at first and wins if "lathe" is there as well; "verticalShade" is read in
// that branch alone. Wrong input throws a LoadError that names the path and, where there is one,
// the key.
std::shared_ptr<Mesh> LoadShapeDescription(const std::string& path) {
    nlohmann::json j = Resources::ReadJson(path);
    if (!j.is_object()) throw LoadError(path, "", "expected an object");
    if (j.contains("primitive")) {
        if (!j["primitive"].is_string()) throw LoadError(path, "primitive", "wrong type, expected a string");
        auto type = ParsePrimitiveType(j["primitive"].get<std::string>());
        if (!type)
            throw LoadError(path, "primitive",
                            "unknown primitive '" + j["primitive"].get<std::string>() +
                                "' (box, sphere, capsule, cylinder, quad)");
        auto mesh = Primitives::Create(*type);
        mesh->SetName(j["primitive"].get<std::string>());
        if (j.contains("verticalShade")) ShadeVertically(*mesh, j["verticalShade"], path);
        return mesh;
    }
    if (j.contains("lathe")) {
        const auto& l = j["lathe"];
        if (!l.is_object()) throw LoadError(path, "lathe", "expected an object");
        if (!l.contains("profile") || !l["profile"].is_array())
            throw LoadError(path, "lathe.profile", "expected an array of [radius, height] pairs");
        std::vector<glm::vec2> profile;
        for (size_t i = 0; i < l["profile"].size(); ++i) {
            const auto& p = l["profile"][i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw LoadError(path, "lathe.profile[" + std::to_string(i) + "]",
                                "expected [radius, height]");
            profile.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        if (profile.size() < 2) throw LoadError(path, "lathe.profile", "needs at least two points");
        int segments = 24;
        if (l.contains("segments")) {
            // The type test comes first so that get<int> runs on an integer; 24.0 is stored as a
            // float and is rejected.
            if (!l["segments"].is_number_integer() || l["segments"].get<int>() < 3)
                throw LoadError(path, "lathe.segments", "expected an integer of at least 3");
            segments = l["segments"].get<int>();
        }
        auto mesh = Lathe(profile, segments);
        mesh->SetName(path);
        return mesh;
    }
    throw LoadError(path, "", "a mesh description needs \"primitive\" or \"lathe\"");
}

}  // namespace

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path) {
    // Has to come before the extension test, because a run-time path is a registry key and not a
    // file to open.
    if (RuntimeAssets<Mesh>::IsRuntimePath(path)) return RuntimeAssets<Mesh>::Resolve(path);
    auto ext = std::filesystem::path(path).extension().string();
    // The comparison is case-sensitive: ".GLB" ends in the error below.
    if (ext == ".gltf" || ext == ".glb") {
        return LoadGltf(AssetFile(path, "mesh"), path);
    }
    if (ext == ".json") return LoadShapeDescription(path);
    throw LoadError(path, "", "unsupported mesh format '" + ext + "' (.gltf, .glb or .json)");
}

}  // namespace platform
