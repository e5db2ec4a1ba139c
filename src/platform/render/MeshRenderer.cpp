/*
 * Supplies the renderer with the geometry of the neighbouring MeshFilter. The filter is looked up
 * again on each call, so a filter or mesh swapped at run time takes effect without any notice to
 * this class.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace platform {

PLATFORM_COMPONENT(MeshRenderer)

const MeshFilter* MeshRenderer::filter() const {
    return gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!f || !f->sharedMesh()) return Bounds(transform().position(), glm::vec3(0.0f));
    return f->sharedMesh()->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::HasGeometry() const {
    const MeshFilter* f = filter();
    return f && f->sharedMesh() && f->sharedMesh()->vertexCount() > 0;
}

bool MeshRenderer::BuildDraw(const RenderView&, DrawCall& out) {
    const MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return false;
    // Shared ownership keeps the mesh alive while the draw call holds it.
    out.mesh = f->sharedMeshShared();
    out.model = transform().localToWorldMatrix();
    return true;
}

}  // namespace platform
