#pragma once
// An overlay element drawn by an Image: show and hide toggle the image, the colour tweens, the
// fill amount (for filled images) and whether the image catches touches.
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/parts/UiParts.h"

namespace Vornik {

class ImageParts : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(ImageParts)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void Show() override;
    void Hide() override;
    using UiParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override;
    // Colour tweens.
    TweenHandle ChangeColor(const glm::vec4& startColor, const glm::vec4& idealColor, float duration,
                            Action onFinish = nullptr);
    TweenHandle ChangeColor(const glm::vec4& idealColor, float duration);

    virtual void UpdateFillAmount(float rate);
    virtual float FillAmount() const;

    void ChangeImage(platform::Asset<platform::Sprite> sprite);
    void UpdateRaycastTarget(bool catches);
    platform::Asset<platform::Sprite> MySprite() const;
    platform::ui::Image* image() const { return image_.get(); }
    glm::vec4 CurrentColor() const;

    glm::vec4 startColor{1.0f}, endColor{1.0f};
    platform::Asset<platform::AnimationCurve> imageColorCurve;

  protected:
    platform::Ref<platform::ui::Image> image_;
    TweenHandle colorCor;
};

}  // namespace Vornik
