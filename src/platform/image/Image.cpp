/*
 * Holds, loads and saves pixels as packed RGBA bytes, row after row from the top. SetPixel raises
 * the version so that the renderer uploads again; code that writes to the buffer directly must
 * raise it itself.
 */
#include "platform/image/Image.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/LoadError.h"

namespace platform {

// Neither size may be negative, as the product is taken in size_t.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version;
}

Image Image::LoadFile(const std::filesystem::path& file, const std::string& displayName) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; `channels`
    // receives the file's own count, so it must not be used to size the copy.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw LoadError(displayName, "",
                        std::string("cannot read image (") + (why ? why : "unknown reason") + ")");
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    img.version = 1;
    stbi_image_free(data);
    return img;
}

std::string Image::SavePng(const std::filesystem::path& file) const {
    if (empty()) return "the image is empty";
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return "cannot write '" + file.string() + "'";
    return {};
}

}  // namespace platform
