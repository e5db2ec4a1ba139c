#pragma once
// A UI image: a sprite tinted by the colour, or a plain colour without a sprite. Filled images
// show part of the sprite (fillAmount 0..1) from one side (Horizontal, Vertical) or sweeping round
// the centre (Radial360); sliced images keep the sprite's borders unstretched.
#include "platform/core/Asset.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
  public:
    PLATFORM_COMPONENT_NAME(Image)
    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;
    void Populate(UiDrawList& list, float alpha) override;

    void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
    void SetFillAmount(float f);

  private:
    void AddPart(UiDrawList& list, float alpha, glm::vec2 s, glm::vec2 t, glm::vec2 us, glm::vec2 vt) const;
    void AddRadial(UiDrawList& list, float alpha) const;
    void AddSliced(UiDrawList& list, float alpha) const;
    glm::vec2 UvAt(glm::vec2 f) const;  // f: fraction of the sprite across and up
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::ImageType> {
    static inline const std::vector<std::pair<platform::ui::ImageType, const char*>> names{
        {platform::ui::ImageType::Simple, "Simple"},
        {platform::ui::ImageType::Sliced, "Sliced"},
        {platform::ui::ImageType::Filled, "Filled"}};
};
template <>
struct platform::EnumNames<platform::ui::FillMethod> {
    static inline const std::vector<std::pair<platform::ui::FillMethod, const char*>> names{
        {platform::ui::FillMethod::Horizontal, "Horizontal"},
        {platform::ui::FillMethod::Vertical, "Vertical"},
        {platform::ui::FillMethod::Radial360, "Radial360"}};
};
