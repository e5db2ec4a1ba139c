#pragma once
// A ribbon through a list of points that always faces the camera. Width and colour run from the
// start values at the first point to the end values at the last, by distance along the line.
// Points are in world space, or in the object's local space when useWorldSpace is off.
// The texture runs once along the whole line (Stretch) or once per world unit of its length (Tile,
// so a pattern keeps its size however long the line grows). `roundShading` lights it as a tube.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/render/RendererComponent.h"

namespace platform {

enum class LineTextureMode { Stretch, Tile };

template <>
struct EnumNames<LineTextureMode> {
    static inline const std::vector<std::pair<LineTextureMode, const char*>> names{
        {LineTextureMode::Stretch, "Stretch"}, {LineTextureMode::Tile, "Tile"}};
};

class LineRenderer : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(LineRenderer)
    LineRenderer();
    void Fields(FieldVisitor& v) override;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool useWorldSpace = true;
    bool loop = false;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool roundShading = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& p);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> p) { positions_ = std::move(p); }
    // Sets the start and end colour alike.
    void SetColor(const glm::vec4& c) { startColor = endColor = c; }

    Bounds bounds() const override;
    bool HasGeometry() const override { return positions_.size() >= 2; }
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

  private:
    std::vector<glm::vec3> WorldPoints() const;
    std::vector<glm::vec3> positions_;
    std::shared_ptr<Mesh> strip_;
};

}  // namespace platform
