#pragma once
// Text in the 3D world (floating "+100" texts and the like): the text is rasterised with a font and
// drawn as a rectangle in the object's x-y plane facing -z, placed by its anchor. One em is
// `characterSize` world units tall; `fontSize` is the pixel size it is rasterised at (sharpness
// only). The colour tints the glyphs, so colour changes do not rasterise again.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/render/RendererComponent.h"
#include "platform/text/Font.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAnchor> {
    static inline const std::vector<std::pair<TextAnchor, const char*>> names{
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<TextAlignment> {
    static inline const std::vector<std::pair<TextAlignment, const char*>> names{
        {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
};

class TextMesh : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(TextMesh)
    TextMesh();
    void Fields(FieldVisitor& v) override;

    std::string text;
    Asset<Font> font;  // empty: the game's default font
    int fontSize = 64;
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    glm::vec4 color{1.0f};

    // Size of the text in world units (before the object's scale).
    glm::vec2 size();

    void PrepareFrame() override { Rebuild(); }
    Bounds bounds() const override;
    bool HasGeometry() const override { return !text.empty(); }
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

  private:
    void Rebuild();
    std::shared_ptr<Mesh> quad_;
    std::shared_ptr<Texture> texture_;
    glm::vec2 size_{0.0f}, offset_{0.0f};
    std::string builtKey_;
    glm::vec4 builtColor_{-1.0f};
};

}  // namespace platform
