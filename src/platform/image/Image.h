#pragma once
// CPU-side RGBA8 image (row 0 is the top row). The renderer uploads it on first use and again
// whenever `version` changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    unsigned version = 0;

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = glm::u8vec4(0));
    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 c);

    // PNG, JPEG, ... through stb_image; throws LoadError naming `displayName` when unreadable.
    static Image LoadFile(const std::filesystem::path& file, const std::string& displayName);
    // Writes a PNG; returns an error message, empty on success.
    std::string SavePng(const std::filesystem::path& file) const;
};

}  // namespace platform
