#pragma once
// A UI text label: UTF-8 text in a font at a size (canvas units), coloured, aligned in the
// element's rectangle, broken at '\n' and, with wrap on, at the rectangle's width. The text is
// rasterised at the canvas's pixel scale and only again when its text, font, size, width or
// alignment changes; colour and alpha changes only tint it.
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/text/Font.h"
#include "platform/text/TextRasterizer.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
  public:
    PLATFORM_COMPONENT_NAME(Text)
    std::string text;
    Asset<Font> font;  // empty: the default font
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;

    void Fields(FieldVisitor& v) override;
    void Populate(UiDrawList& list, float alpha) override;

    void SetText(std::string t) { text = std::move(t); }
    // Size the text needs in canvas units (unwrapped when `wrap` is off, else at the current width).
    glm::vec2 preferredSize() const;
    // Number of lines as laid out now.
    int lineCount() const;

  private:
    TextStyle StyleAt(float scale) const;
    float CanvasScale() const;

    struct Cache {
        std::string text, font;
        int pixelSize = 0, wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        float lineSpacing = 0;
        std::shared_ptr<Image> image;
    };
    Cache cache_;
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::TextAnchor> {
    using A = platform::ui::TextAnchor;
    static inline const std::vector<std::pair<A, const char*>> names{
        {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
        {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
        {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
};
