#include "ui/parts/ImageParts.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(ImageParts)

void ImageParts::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("imageColorCurve", imageColorCurve);
}

void ImageParts::OnCreate() {
    image_ = gameObject()->GetComponent<platform::ui::Image>();
    UiParts::OnCreate();
}

void ImageParts::Show() {
    if (!image_) image_ = gameObject()->GetComponent<platform::ui::Image>();
    if (image_) image_->SetEnabled(true);
}

void ImageParts::Hide() {
    if (!image_) image_ = gameObject()->GetComponent<platform::ui::Image>();
    if (image_) image_->SetEnabled(false);
}

void ImageParts::ChangeColor(const glm::vec4& color) {
    if (image_) image_->color = color;
}

TweenHandle ImageParts::ChangeColor(const glm::vec4& from, const glm::vec4& idealColor, float duration,
                                    Action onFinish) {
    startColor = from;
    endColor = idealColor;
    platform::AnimationCurve shape = imageColorCurve ? *imageColorCurve : platform::AnimationCurve();
    return UiTween::Start(
        *this, colorCor, Raise(duration),
        [this, shape](float rate) {
            if (image_) image_->color = UiTween::Lerp(startColor, endColor, UiTween::Evaluate(&shape, rate));
        },
        std::move(onFinish));
}

TweenHandle ImageParts::ChangeColor(const glm::vec4& idealColor, float duration) {
    return ChangeColor(CurrentColor(), idealColor, duration);
}

void ImageParts::UpdateFillAmount(float rate) {
    if (image_) image_->SetFillAmount(std::clamp(rate, 0.0f, 1.0f));
}

float ImageParts::FillAmount() const {
    return image_ ? image_->fillAmount : 0.0f;
}

void ImageParts::ChangeImage(platform::Asset<platform::Sprite> sprite) {
    if (image_) image_->SetSprite(std::move(sprite));
}

void ImageParts::UpdateRaycastTarget(bool catches) {
    if (!image_) image_ = gameObject()->GetComponent<platform::ui::Image>();
    if (image_) image_->raycastTarget = catches;
}

platform::Asset<platform::Sprite> ImageParts::MySprite() const {
    return image_ ? image_->sprite : platform::Asset<platform::Sprite>();
}

glm::vec4 ImageParts::CurrentColor() const {
    return image_ ? image_->color : glm::vec4(1.0f);
}

}  // namespace Vornik
