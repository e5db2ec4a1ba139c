/*
 * Guards access to the fill and sprite of the Image found by the base class: without that widget,
 * setters do nothing and getters return 0 or an empty sprite.
 */
#include "ui/parts/ImageParts.h"

#include <algorithm>

namespace Vornik {

PLATFORM_COMPONENT(ImageParts)

void ImageParts::UpdateFillAmount(float rate) {
    if (image_) image_->SetFillAmount(std::clamp(rate, 0.0f, 1.0f));
}

float ImageParts::FillAmount() const {
    return image_ ? image_->fillAmount : 0.0f;
}

void ImageParts::ChangeImage(platform::Asset<platform::Sprite> sprite) {
    if (image_) image_->SetSprite(std::move(sprite));
}

platform::Asset<platform::Sprite> ImageParts::MySprite() const {
    return image_ ? image_->sprite : platform::Asset<platform::Sprite>();
}

}  // namespace Vornik
