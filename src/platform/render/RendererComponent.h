#pragma once
// Base of everything that draws (mesh, line, trail, particle, sprite and text renderers). Each frame
// the renderer module asks it for its world bounds and tells its object's components when it becomes
// visible or invisible to the cameras (in headless runs too), then asks it for the mesh to draw.
//
// Materials: `sharedMaterial` is the asset every renderer using it shares; `material()` is this
// renderer's own copy, made on first use, so changing it changes this renderer only.
#include <memory>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderView.h"

namespace platform {

class FieldVisitor;

class RendererComponent : public Component {
  public:
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Whether there is anything to draw (an empty line or a particle system without particles is not).
    virtual bool HasGeometry() const = 0;
    // Called once a frame before visibility is computed, in headless runs too.
    virtual void PrepareFrame() {}
    // The mesh to draw for a camera; false when there is nothing.
    virtual bool BuildDraw(const RenderView& view, DrawCall& out) = 0;

    // Shadows of the scene's light: whether this renderer's opaque surfaces block the light, and
    // whether its lit surfaces darken where the light is blocked. Meshes cast by default.
    bool castShadows = false;
    bool receiveShadows = true;

    // True while some camera's view holds the bounds (updated once a frame, before drawing).
    bool isVisible() const { return visible_; }

    const Material* sharedMaterial() const;
    std::shared_ptr<const Material> sharedMaterialShared() const;
    void SetSharedMaterial(std::shared_ptr<const Material> m);
    void SetSharedMaterial(Asset<Material> m);
    std::vector<std::shared_ptr<const Material>> sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> m);
    int materialCount() const { return static_cast<int>(materials_.size()); }
    const Material* GetSharedMaterial(int index) const;
    // This renderer's own copy of the first material (of every material), made on first use.
    Material* material();
    std::vector<Material*> materials();
    void SetMaterial(std::shared_ptr<Material> m);

  protected:
    // Declares the "materials" field (a list of material asset paths).
    void MaterialFields(FieldVisitor& v);

  private:
    friend class Renderer;
    Material* OwnCopy(size_t index);
    std::vector<Asset<Material>> materials_;
    std::vector<std::shared_ptr<Material>> instances_;  // own copies, by slot
    bool visible_ = false;
};

}  // namespace platform
