// glTF 2.0 meshes. glTF is right-handed with counter-clockwise front faces and v = 0 at the image's
// top; the game's world has x to the right seen by a camera looking along +z, clockwise front faces
// and v = 0 at the bottom. So x is mirrored, triangles are turned round and v is flipped.
#include <algorithm>
#include <cstring>

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/LoadError.h"
#include "platform/render/Mesh.h"

namespace platform {

namespace {

// Copies accessor data out of the model's buffers, checking the byte range before reading. It
// holds references, so the model and the file name must outlive it. A bad view or buffer index
// makes at() throw std::out_of_range, which LoadGltf turns into a LoadError.
struct AccessorReader {
    const tinygltf::Model& model;
    const std::string& file;

    // Reads every element of an accessor as `want` floats (normalised integers become 0..1).
    std::vector<float> Floats(int index, int want, const std::string& where) const {
        if (index < 0 || index >= static_cast<int>(model.accessors.size()))
            throw LoadError(file, where, "accessor " + std::to_string(index) + " does not exist");
        const auto& acc = model.accessors[index];
        const int comps = tinygltf::GetNumComponentsInType(acc.type);
        // Asking for 4 accepts 3 components, which lets RGB colours through, while asking for 2 or
        // 3 needs at least that many. Surplus components are ignored by the copy loop.
        if (comps <= 0 || comps < std::min(want, 3))
            throw LoadError(file, where, "accessor " + std::to_string(index) + " has the wrong element type");
        // Filling with 1 when four are wanted gives an RGB colour an alpha of 1: (0.2, 0.4, 0.6)
        // comes out as (0.2, 0.4, 0.6, 1).
        std::vector<float> out(acc.count * want, want == 4 ? 1.0f : 0.0f);
        if (acc.bufferView < 0) return out;  // all zeros by the format's rule
        const auto& view = model.bufferViews.at(acc.bufferView);
        const auto& buffer = model.buffers.at(view.buffer);
        const int compSize = tinygltf::GetComponentSizeInBytes(acc.componentType);
        if (compSize <= 0) throw LoadError(file, where, "unsupported component type");
        const int stride = acc.ByteStride(view);
        if (stride <= 0) throw LoadError(file, where, "bad byte stride");
        const size_t start = view.byteOffset + acc.byteOffset;
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 16 end at 2 * 16 + 12 = 44 past the start. The count test keeps count - 1 from
        // wrapping round at zero.
        if (acc.count > 0 && start + (acc.count - 1) * stride + comps * compSize > buffer.data.size())
            throw LoadError(file, where,
                            "accessor " + std::to_string(index) + " reads past the end of its buffer");
        for (size_t i = 0; i < acc.count; ++i) {
            const unsigned char* p = buffer.data.data() + start + i * stride;
            for (int c = 0; c < std::min(comps, want); ++c) {
                const unsigned char* q = p + c * compSize;
                float v = 0.0f;
                switch (acc.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // Copied bytewise because the data may not be aligned for a float.
                        std::memcpy(&v, q, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        v = acc.normalized ? *q / 255.0f : *q;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, q, 2);
                        v = acc.normalized ? s / 65535.0f : s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        float b = *reinterpret_cast<const int8_t*>(q);
                        // Signed bytes reach -128, and -128 / 127 is just below -1, hence the
                        // clamp. Shorts have the same edge at -32768.
                        v = acc.normalized ? std::max(b / 127.0f, -1.0f) : b;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, q, 2);
                        v = acc.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                        break;
                    }
                    default:
                        throw LoadError(file, where, "unsupported component type for vertex data");
                }
                out[i * want + c] = v;
            }
        }
        return out;
    }

    // The index must not be negative: AddMesh calls this only when the primitive has indices.
    // Values are returned as stored, and AddMesh checks them against the vertex count.
    std::vector<int> Indices(int index, const std::string& where) const {
        if (index >= static_cast<int>(model.accessors.size()) || model.accessors[index].bufferView < 0)
            throw LoadError(file, where, "index accessor " + std::to_string(index) + " has no data");
        const auto& acc = model.accessors[index];
        const auto& view = model.bufferViews.at(acc.bufferView);
        const auto& buffer = model.buffers.at(view.buffer);
        const int size = tinygltf::GetComponentSizeInBytes(acc.componentType);
        // A stride of zero in the view means tightly packed indices.
        const int stride = view.byteStride ? static_cast<int>(view.byteStride) : size;
        const size_t start = view.byteOffset + acc.byteOffset;
        if (acc.count > 0 && start + (acc.count - 1) * stride + size > buffer.data.size())
            throw LoadError(file, where, "indices read past the end of their buffer");
        std::vector<int> out(acc.count);
        for (size_t i = 0; i < acc.count; ++i) {
            const unsigned char* p = buffer.data.data() + start + i * stride;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    out[i] = *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    out[i] = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, p, 4);
                    // A value too large for int turns negative here and is then refused by the
                    // range check in AddMesh.
                    out[i] = static_cast<int>(s);
                    break;
                }
                default:
                    throw LoadError(file, where, "indices must be unsigned integers");
            }
        }
        return out;
    }
};

// A node carries either a full matrix or separate parts. Sixteen values win and are copied
// straight across, as both glTF and glm store columns first. Otherwise missing parts count as
// identity, and a point is scaled first, then rotated, then moved.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w, but glm's constructor takes w first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Gathers the triangles of all visited nodes into one set of vertex arrays, with one submesh per
// primitive kept. AddNode walks the tree and AddMesh appends. Build moves the arrays out, so it is
// called once, at the end. The model and the name are held by reference and must outlive the
// builder.
class Builder {
  public:
    Builder(const tinygltf::Model& model, const std::string& file)
        : model_(model), file_(file), read_{model, file} {}

    // Parent matrices multiply down the tree, so vertices end up in the space of the scene. A node
    // index out of range is skipped silently, and the depth limit bounds the recursion if a child
    // list leads back to an ancestor.
    void AddNode(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model_.nodes.size()) || depth > 64) return;
        const auto& node = model_.nodes[index];
        glm::mat4 world = parent * NodeMatrix(node);
        // A mesh used by two nodes is added twice, since each copy is baked with its own matrix.
        if (node.mesh >= 0) AddMesh(node.mesh, world);
        for (int child : node.children) AddNode(child, world, depth + 1);
    }

    void AddMesh(int meshIndex, const glm::mat4& world) {
        if (meshIndex >= static_cast<int>(model_.meshes.size()))
            throw LoadError(file_, "meshes[" + std::to_string(meshIndex) + "]", "does not exist");
        const auto& mesh = model_.meshes[meshIndex];
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // A negative determinant means that the node matrix itself mirrors, for example a scale of
        // (-1, 1, 1), and that decides the winding below.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const auto& prim = mesh.primitives[p];
            const std::string where =
                "meshes[" + std::to_string(meshIndex) + "].primitives[" + std::to_string(p) + "]";
            // Mode -1 means the file gave none, for which the format's default is triangles. Only
            // plain triangle lists go on; any other mode adds no submesh, so submesh numbers count
            // the kept primitives, not those in the file.
            if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
                continue;  // points and lines are not drawn
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) throw LoadError(file_, where, "has no POSITION");
            auto positions = read_.Floats(pos->second, 3, where + ".POSITION");
            const size_t count = positions.size() / 3;
            // Indices in the file start at 0 for each primitive, but the vertices share one list.
            // If 24 vertices are already there, index 5 becomes 29.
            const int base = static_cast<int>(vertices_.size());

            std::vector<float> normals, uvs, colors;
            if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
                normals = read_.Floats(it->second, 3, where + ".NORMAL");
            if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
                uvs = read_.Floats(it->second, 2, where + ".TEXCOORD_0");
            if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end())
                colors = read_.Floats(it->second, 4, where + ".COLOR_0");
            // The material's base colour factor is multiplied into the vertex colours, so it
            // survives although no material is built here. A missing or out-of-range material
            // counts as white.
            glm::vec4 baseColor(1.0f);
            if (prim.material >= 0 && prim.material < static_cast<int>(model_.materials.size())) {
                const auto& f = model_.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
                if (f.size() == 4) baseColor = glm::vec4(f[0], f[1], f[2], f[3]);
            }
            // One primitive without normals is enough to have them recalculated for the whole
            // mesh.
            hasNormals_ = hasNormals_ && !normals.empty();
            for (size_t i = 0; i < count; ++i) {
                glm::vec3 v = glm::vec3(
                    world * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f));
                vertices_.emplace_back(-v.x, v.y, v.z);
                // Keeps the normal list as long as the vertex list. When the primitive has no
                // normals this value is never used, because Build then recalculates them all.
                glm::vec3 n(0.0f, 0.0f, -1.0f);
                if (!normals.empty()) {
                    n = normalMatrix * glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
                    float len = glm::length(n);
                    // A zero normal cannot be scaled to length 1, so it becomes straight up
                    // instead of NaN.
                    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
                    // The normal matrix works in glTF's space, so the normal needs the same x
                    // mirroring as its vertex.
                    n.x = -n.x;
                }
                normals_.push_back(n);
                // A v of 0.25 measured from the top becomes 0.75 measured from the bottom.
                uvs_.push_back(uvs.empty() ? glm::vec2(0.0f) : glm::vec2(uvs[i * 2], 1.0f - uvs[i * 2 + 1]));
                glm::vec4 c = colors.empty() ? glm::vec4(1.0f)
                                             : glm::vec4(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2],
                                                         colors[i * 4 + 3]);
                colors_.push_back(c * baseColor);
            }
            std::vector<int> idx;
            if (prim.indices >= 0) {
                idx = read_.Indices(prim.indices, where + ".indices");
            } else {
                // Without indices the vertices are taken in order, three to a triangle.
                idx.resize(count);
                for (size_t i = 0; i < count; ++i) idx[i] = static_cast<int>(i);
            }
            if (idx.size() % 3 != 0) throw LoadError(file_, where, "index count is not a multiple of 3");
            std::vector<int> tri;
            tri.reserve(idx.size());
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                // Checked before base is added; afterwards a bad index could land on a vertex of
                // another primitive and go unnoticed.
                for (int k = 0; k < 3; ++k)
                    if (idx[t + k] < 0 || static_cast<size_t>(idx[t + k]) >= count)
                        throw LoadError(file_, where,
                                        "index " + std::to_string(idx[t + k]) + " is out of range");
                // Mirroring x turns the winding round once; a mirrored node matrix turns it back.
                if (mirrored)
                    tri.insert(tri.end(), {base + idx[t], base + idx[t + 1], base + idx[t + 2]});
                else
                    tri.insert(tri.end(), {base + idx[t], base + idx[t + 2], base + idx[t + 1]});
            }
            subMeshes_.push_back(std::move(tri));
        }
    }

    // Triangles are set before the normals because recalculating normals depends on them. The
    // builder's arrays are moved from and must not be used again.
    std::shared_ptr<Mesh> Build(const std::string& name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices_));
        mesh->SetUVs(std::move(uvs_));
        mesh->SetColors(std::move(colors_));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes_.size()));
        for (size_t i = 0; i < subMeshes_.size(); ++i)
            mesh->SetTriangles(std::move(subMeshes_[i]), static_cast<int>(i));
        if (hasNormals_)
            mesh->SetNormals(std::move(normals_));
        else
            mesh->RecalculateNormals();
        return mesh;
    }

    // Tells whether any triangle primitive was kept; one with no indices in its list still counts.
    bool empty() const { return subMeshes_.empty(); }

  private:
    const tinygltf::Model& model_;
    const std::string& file_;
    AccessorReader read_;
    std::vector<glm::vec3> vertices_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<int>> subMeshes_;
    // Starts true and turns false for good at the first primitive without normals.
    bool hasNormals_ = true;
};

// Meshes only: images are not decoded here (textures are their own assets).
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Returning false would make the loader report the image as a failure and refuse the file.
    return true;
}

// Uses the file's default scene, or scene 0 when none valid is named, so meshes outside that
// scene's nodes are left out. A file with no scenes has each mesh added once, untransformed.
void BuildAll(const tinygltf::Model& model, Builder& builder) {
    if (!model.scenes.empty()) {
        int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                        ? model.defaultScene
                        : 0;
        for (int node : model.scenes[scene].nodes) builder.AddNode(node, glm::mat4(1.0f), 0);
    } else {
        for (size_t m = 0; m < model.meshes.size(); ++m)
            builder.AddMesh(static_cast<int>(m), glm::mat4(1.0f));
    }
}

}  // namespace

// Parses the file, gathers its triangles and builds one mesh. The path is used only for reading;
// errors and the finished mesh carry displayName.
std::shared_ptr<Mesh> Mesh::LoadGltf(const std::filesystem::path& file, const std::string& displayName) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = file.extension() == ".glb";
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                     : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    // Some failures may leave only a warning, so that text is shown when the error is empty.
    if (!ok)
        throw LoadError(displayName, "", "not a readable glTF file (" + (err.empty() ? warn : err) + ")");

    Builder builder(model, displayName);
    // The at() calls in AccessorReader throw std::out_of_range without naming the file; it is
    // translated here so that the caller gets a LoadError with the name.
    try {
        BuildAll(model, builder);
    } catch (const std::out_of_range&) {
        throw LoadError(displayName, "", "refers to a buffer, view or accessor that does not exist");
    }
    // Points, lines or a scene without meshes can load correctly and still leave nothing to draw,
    // which is reported as an error instead of returning an empty mesh.
    if (builder.empty()) throw LoadError(displayName, "", "holds no triangle mesh");
    return builder.Build(displayName);
}

}  // namespace platform
