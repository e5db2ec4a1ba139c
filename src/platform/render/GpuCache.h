#pragma once
// Graphics-card copies of meshes, images and render textures, made on first use and refreshed
// when the CPU data changes. Entries of objects that no longer exist are freed once a frame.
// Needs the GL context of the window to be current.
#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "platform/image/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace platform {

class GpuCache {
  public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        unsigned long version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<GLsizei, GLsizei>> subMeshes;  // first index, count
    };
    struct TargetEntry {
        std::weak_ptr<const RenderTexture> source;
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    // The mesh ready to draw (bound vertex array inside), or nullptr when it has no triangles.
    const MeshEntry* Mesh(const std::shared_ptr<const class Mesh>& mesh);
    GLuint Texture(const std::shared_ptr<const Image>& image);
    GLuint WhiteTexture() const { return white_; }
    const TargetEntry* Target(const std::shared_ptr<const RenderTexture>& rt);
    // Sets how the bound texture is sampled.
    static void ApplySampling(FilterMode filter, WrapMode wrap);

    void Prune();

  private:
    struct ImageEntry {
        std::weak_ptr<const Image> source;
        unsigned version = 0;
        GLuint texture = 0;
    };
    std::map<unsigned long, MeshEntry> meshes_;
    std::map<const Image*, ImageEntry> images_;
    std::map<unsigned long, TargetEntry> targets_;
    GLuint white_ = 0;
};

}  // namespace platform
