/*
 * Loads an image file and wraps it in a new texture with default bilinear, repeating sampling.
 */
#include "platform/render/Texture.h"

#include "platform/render/AssetFile.h"

namespace platform {

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& path) {
    return std::make_shared<Texture>(
        std::make_shared<Image>(Image::LoadFile(AssetFile(path, "texture"), path)));
}

}  // namespace platform
