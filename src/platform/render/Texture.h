#pragma once
// An image for materials and the UI, with how it is sampled. Texture assets are image files under
// assets/ ("textures/car.png").
#include <memory>
#include <string>

#include "platform/image/Image.h"

namespace platform {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
  public:
    Texture() : image_(std::make_shared<Image>()) {}
    explicit Texture(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    Texture(int width, int height, glm::u8vec4 fill = glm::u8vec4(255))
        : image_(std::make_shared<Image>(width, height, fill)) {}

    int width() const { return image_->width; }
    int height() const { return image_->height; }
    const std::shared_ptr<const Image> image() const { return image_; }
    // Pixel access for textures built at run time; the renderer re-uploads after changes.
    Image& pixels() { return *image_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    static std::shared_ptr<Texture> LoadAsset(const std::string& path);

  private:
    std::shared_ptr<Image> image_;
};

}  // namespace platform
