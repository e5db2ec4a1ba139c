#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RendererComponent.h"

namespace platform {

class MeshFilter;

class MeshRenderer : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(MeshRenderer)
    MeshRenderer() { castShadows = true; }
    void Fields(FieldVisitor& v) override { MaterialFields(v); }

    Bounds bounds() const override;
    bool HasGeometry() const override;
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

  private:
    const MeshFilter* filter() const;
};

}  // namespace platform
