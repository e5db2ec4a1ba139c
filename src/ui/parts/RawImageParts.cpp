/*
 * Reads and writes the texture and its rectangle directly on the RawImage found by the base class.
 * Without that widget, setters do nothing and getters return an empty texture or the rectangle (0,
 * 0, 1, 1).
 */
#include "ui/parts/RawImageParts.h"

namespace Vornik {

PLATFORM_COMPONENT(RawImageParts)

void RawImageParts::ChangeImage(platform::Asset<platform::Texture> texture) {
    if (image_) image_->texture = std::move(texture);
}

void RawImageParts::UpdateUVRect(const glm::vec4& rect) {
    if (image_) image_->uvRect = rect;
}

void RawImageParts::UpdateWH(float w, float h) {
    // Width and height sit in z and w: UpdateWH(0.5, 0.5) turns (0.1, 0.2, 1, 1) into (0.1, 0.2,
    // 0.5, 0.5).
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
