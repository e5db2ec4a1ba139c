#include "ui/parts/RawImageParts.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(RawImageParts)

void RawImageParts::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("imageColorCurve", imageColorCurve);
}

void RawImageParts::OnCreate() {
    image_ = gameObject()->GetComponent<platform::ui::RawImage>();
    UiParts::OnCreate();
}

void RawImageParts::Show() {
    if (!image_) image_ = gameObject()->GetComponent<platform::ui::RawImage>();
    if (image_) image_->SetEnabled(true);
}

void RawImageParts::Hide() {
    if (!image_) image_ = gameObject()->GetComponent<platform::ui::RawImage>();
    if (image_) image_->SetEnabled(false);
}

void RawImageParts::ChangeColor(const glm::vec4& color) {
    if (image_) image_->color = color;
}

TweenHandle RawImageParts::ChangeColor(const glm::vec4& from, const glm::vec4& idealColor, float duration,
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

TweenHandle RawImageParts::ChangeColor(const glm::vec4& idealColor, float duration) {
    return ChangeColor(image_ ? image_->color : glm::vec4(1.0f), idealColor, duration);
}

void RawImageParts::ChangeImage(platform::Asset<platform::Texture> texture) {
    if (image_) image_->texture = std::move(texture);
}

void RawImageParts::UpdateRaycastTarget(bool catches) {
    if (image_) image_->raycastTarget = catches;
}

void RawImageParts::UpdateUVRect(const glm::vec4& rect) {
    if (image_) image_->uvRect = rect;
}

void RawImageParts::UpdateWH(float w, float h) {
    if (image_) image_->uvRect = glm::vec4(image_->uvRect.x, image_->uvRect.y, w, h);
}

void RawImageParts::UpdateXY(float x, float y) {
    if (image_) image_->uvRect = glm::vec4(x, y, image_->uvRect.z, image_->uvRect.w);
}

platform::Asset<platform::Texture> RawImageParts::MyTexture() const {
    return image_ ? image_->texture : platform::Asset<platform::Texture>();
}

glm::vec4 RawImageParts::MyUVRect() const {
    return image_ ? image_->uvRect : glm::vec4(0, 0, 1, 1);
}

}  // namespace Vornik
