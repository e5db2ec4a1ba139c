#pragma once
// Holds the mesh that the mesh renderer on the same object draws.
// Field "mesh": a mesh asset path ("meshes/pin.gltf", "meshes/box.json").
#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFilter : public Component {
  public:
    PLATFORM_COMPONENT_NAME(MeshFilter)
    void Fields(FieldVisitor& v) override;

    // The mesh as shared with others (an asset, or a mesh built at run time).
    const Mesh* sharedMesh() const { return mesh_.get(); }
    std::shared_ptr<const Mesh> sharedMeshShared() const { return mesh_.shared(); }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    void SetSharedMesh(Asset<Mesh> mesh);
    // This filter's own, editable mesh: a copy of the shared mesh made on first use, or the mesh given.
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

  private:
    Asset<Mesh> mesh_;
    std::shared_ptr<Mesh> own_;
};

}  // namespace platform
