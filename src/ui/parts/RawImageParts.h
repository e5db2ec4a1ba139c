#pragma once
// An overlay element drawn by a RawImage (a texture through a texture rectangle): the same life
// cycle and colour tweens as ImageParts, plus the shown rectangle.
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "ui/parts/UiParts.h"

namespace Vornik {

class RawImageParts : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(RawImageParts)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void Show() override;
    void Hide() override;
    using UiParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override;
    TweenHandle ChangeColor(const glm::vec4& startColor, const glm::vec4& idealColor, float duration,
                            Action onFinish = nullptr);
    TweenHandle ChangeColor(const glm::vec4& idealColor, float duration);

    void ChangeImage(platform::Asset<platform::Texture> texture);
    void UpdateRaycastTarget(bool catches);
    // The texture rectangle: x, y, width, height.
    void UpdateUVRect(const glm::vec4& rect);
    void UpdateWH(float w, float h);
    void UpdateXY(float x, float y);
    platform::Asset<platform::Texture> MyTexture() const;
    glm::vec4 MyUVRect() const;
    platform::ui::RawImage* image() const { return image_.get(); }

    glm::vec4 startColor{1.0f}, endColor{1.0f};
    platform::Asset<platform::AnimationCurve> imageColorCurve;

  protected:
    platform::Ref<platform::ui::RawImage> image_;
    TweenHandle colorCor;
};

}  // namespace Vornik
