/*
 * Tracks the mesh to draw in mesh_ and a private editable copy in own_. The filter owns its mesh
 * while both point to the same object; setting a shared mesh or loading fields clears own_, so the
 * next mesh() call copies again.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Fields.h"
#include "platform/render/RuntimeAssets.h"

namespace platform {

PLATFORM_COMPONENT(MeshFilter)

void MeshFilter::Fields(FieldVisitor& v) {
    // A mesh built at run time has no path to write, so it is registered under one before saving.
    if (!v.loading() && mesh_ && mesh_.path().empty())
        mesh_ = RuntimeAssets<Mesh>::Name(mesh_.shared(), "mesh");
    v("mesh", mesh_);
    if (v.loading()) own_.reset();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = Asset<Mesh>(std::move(mesh));
    own_.reset();
}

void MeshFilter::SetSharedMesh(Asset<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_.reset();
}

Mesh* MeshFilter::mesh() {
    if (own_ && own_.get() == mesh_.get()) return own_.get();
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (mesh_) own_->SetName(mesh_->name() + " (Instance)");
    mesh_ = Asset<Mesh>(own_);
    return own_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = Asset<Mesh>(mesh);
    own_ = std::move(mesh);
}

}  // namespace platform
