/*
 * Keeps OpenGL copies of CPU-side meshes, images and render textures, and hands out their names on
 * request. A lookup finds or inserts a map entry, creates the GL objects if they are absent, and
 * for meshes and images uploads again when the stored version differs. Entries hold weak pointers,
 * so the cache does not keep its sources alive, and Prune frees the copies whose source has gone.
 * Returned entry pointers stay valid while the map grows, but not once Prune erases the entry.
 * Lookups change GL bindings, so callers must not count on earlier ones.
 */
#include "platform/render/GpuCache.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

// Zero names afterwards mean "not created", which is what Mesh() tests through vao.
void FreeMesh(GpuCache::MeshEntry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

void FreeTarget(GpuCache::TargetEntry& e) {
    if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
    if (e.color) glDeleteTextures(1, &e.color);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    e.fbo = e.color = e.depth = 0;
}

// One vertex takes 12 * 4 = 48 bytes, which is also the attribute stride.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

}  // namespace

GpuCache::GpuCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps. With just level 0 uploaded, the texture would
    // be incomplete without this call.
    ApplySampling(FilterMode::Point, WrapMode::Repeat);
}

// The GL context must still be current here, since the remaining GL names are deleted.
GpuCache::~GpuCache() {
    for (auto& [k, e] : meshes_) FreeMesh(e);
    for (auto& [k, e] : images_) glDeleteTextures(1, &e.texture);
    for (auto& [k, e] : targets_) FreeTarget(e);
    glDeleteTextures(1, &white_);
}

const GpuCache::MeshEntry* GpuCache::Mesh(const std::shared_ptr<const class Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto& e = meshes_[mesh->uid()];
    // An up-to-date entry without triangles also ends here with nullptr, so an empty mesh is not
    // uploaded again on each call.
    if (e.vao && e.version == mesh->version()) return e.subMeshes.empty() ? nullptr : &e;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        // The vertex array records this element buffer binding, so binding e.vao later brings
        // e.ibo back with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            // The pointer call captures the buffer bound to GL_ARRAY_BUFFER, so e.vbo has to be
            // bound first. Byte offsets come out as 0, 12, 24 and 32.
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += sizes[a] * sizeof(float);
        }
    }
    e.source = mesh;
    e.version = mesh->version();
    e.subMeshes.clear();

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& c = mesh->colors();
    std::vector<float> data(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * kFloatsPerVertex];
        // Attribute arrays may be shorter than the vertex array. Vertices past their end get a
        // normal along -z, a zero uv and opaque white.
        glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 0, -1);
        glm::vec2 tt = i < uv.size() ? uv[i] : glm::vec2(0);
        glm::vec4 cc = i < c.size() ? c[i] : glm::vec4(1);
        const float vals[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z,
                                              tt.x,   tt.y,   cc.r,   cc.g, cc.b, cc.a};
        std::copy(vals, vals + kFloatsPerVertex, d);
    }
    std::vector<GLuint> indices;
    const int count = mesh->vertexCount();
    bool skipped = false;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        GLsizei first = static_cast<GLsizei>(indices.size());
        const auto& tri = mesh->GetTriangles(s);
        // One or two leftover indices at the end are dropped: 7 indices give two triangles.
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            // An index outside 0..count-1 would make the GPU fetch past the vertex buffer, so the
            // whole triangle is left out and reported once per upload.
            if (tri[t] < 0 || tri[t + 1] < 0 || tri[t + 2] < 0 || tri[t] >= count || tri[t + 1] >= count ||
                tri[t + 2] >= count) {
                skipped = true;
                continue;
            }
            indices.insert(indices.end(), {static_cast<GLuint>(tri[t]), static_cast<GLuint>(tri[t + 1]),
                                           static_cast<GLuint>(tri[t + 2])});
        }
        // Added even when the range is empty, so that position s in the list stays submesh s.
        // Submeshes of 6 and 3 indices give (0, 6) and (6, 3).
        e.subMeshes.emplace_back(first, static_cast<GLsizei>(indices.size()) - first);
    }
    if (skipped)
        Log::Warningf("mesh '{}': triangles with indices outside its {} vertices are not drawn", mesh->name(),
                      count);
    glBindVertexArray(e.vao);
    // Unlike the element buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and
    // must be set again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_DYNAMIC_DRAW);
    // Without this, a list of zero-length ranges would pass for a drawable mesh.
    if (indices.empty()) e.subMeshes.clear();
    return e.subMeshes.empty() ? nullptr : &e;
}

// Acts on whatever is bound to GL_TEXTURE_2D in the active unit, so bind the texture first.
// Neither filter uses mipmaps, so level 0 alone is enough.
void GpuCache::ApplySampling(FilterMode filter, WrapMode wrap) {
    GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// For a non-empty image the texture is left bound on return, ready for ApplySampling; the white
// fallback is returned without binding it. Sampling is not set here.
GLuint GpuCache::Texture(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty()) return white_;
    auto& e = images_[image.get()];
    // The same address may hold a new image once the old one is gone: compare the owner too.
    const bool same = e.source.lock() == image;
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // A fresh entry has an empty weak pointer, so it counts as different and gets its first upload
    // even if the image's version is 0.
    if (!same || e.version != image->version) {
        e.source = image;
        e.version = image->version;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
    }
    return e.texture;
}

// Size and storage are fixed when the framebuffer is first made; later calls return the same
// entry. That first call leaves framebuffer 0 bound, the scissor test off and the viewport at the
// target's size, so set these again before drawing elsewhere.
const GpuCache::TargetEntry* GpuCache::Target(const std::shared_ptr<const RenderTexture>& rt) {
    if (!rt) return nullptr;
    auto& e = targets_[rt->uid()];
    if (e.fbo) return &e;
    e.source = rt;
    e.width = rt->width();
    e.height = rt->height();
    glGenTextures(1, &e.color);
    glBindTexture(GL_TEXTURE_2D, e.color);
    // A null pointer allocates the pixels without filling them, which is why the clear below is
    // needed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(FilterMode::Bilinear, WrapMode::Clamp);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
    glGenFramebuffers(1, &e.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    // A failure is logged but the entry is kept, so the setup is not repeated on the next call.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Errorf("render texture {}x{}: the graphics driver cannot draw into it", e.width, e.height);
    // Transparent until a camera draws into it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, e.width, e.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return &e;
}

// Walks the three maps with the iterator that erase returns, because the erased one is no longer
// valid. GL names are deleted before their entry goes, as nothing else records them.
void GpuCache::Prune() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            FreeMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.source.expired()) {
            FreeTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
