#pragma once
// A UI font: TrueType faces tried in order for every character, so a Latin face can be paired
// with a CJK face that has no Latin letters. Asset forms:
//   "fonts/default.json"   { "faces": ["fonts/DejaVuSans-Bold.ttf", "fonts/DroidSansFallbackFull.ttf"] }
//   "fonts/DejaVuSans.ttf" one face on its own
// Faces are read into memory once; sized instances are opened on demand and shared by every
// engine (SDL_ttf is not thread-safe, so all use goes through one lock).
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

struct _TTF_Font;

namespace platform {

class Font {
  public:
    static constexpr const char* kDefaultPath = "fonts/default.json";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Throws LoadError naming the file (and the face) on a missing or unreadable face.
    static std::shared_ptr<Font> LoadAsset(const std::string& path);
    // Faces from files outside the asset folder (tests, tools).
    static std::shared_ptr<Font> FromFiles(const std::string& name, const std::vector<std::string>& files);
    // The game's default UI font (fonts/default.json).
    static Asset<Font> Default();

    const std::string& name() const { return name_; }
    int faceCount() const { return static_cast<int>(faces_.size()); }
    // Whether some face has a glyph for the character.
    bool HasGlyph(char32_t c) const;

    // Vertical metrics at a pixel size, over all faces (so mixed-script lines share one baseline).
    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0;  // descent is negative, as in FreeType
    };
    Metrics MetricsAt(int pixelSize) const;

    // For the rasterizer; callers hold Lock() while they use a sized instance.
    static std::recursive_mutex& Lock();
    // The face instance at a pixel size; null when SDL_ttf refuses it.
    _TTF_Font* Sized(int face, int pixelSize) const;
    // Index of the first face with a glyph for c (0 when none has one).
    int FaceFor(char32_t c, int pixelSize) const;

  private:
    struct Face {
        std::string file;
        std::vector<unsigned char> data;
        std::map<int, _TTF_Font*> sized;
    };
    Font() = default;
    void AddFace(const std::string& label, std::vector<unsigned char> data);

    std::string name_;
    mutable std::vector<Face> faces_;
};

}  // namespace platform
