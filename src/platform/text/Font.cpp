/*
 * Loads the faces of a font, opens them through SDL_ttf at the pixel sizes asked for, and answers
 * glyph and metric questions over all of them. The loaders fill a Font face by face and open each
 * one at size 16 straight away, so a bad file fails the load rather than the first draw. Every
 * later query goes through Sized, which caches one SDL_ttf instance per face and size. These
 * instances read from the bytes held in the face, so both live until the Font is destroyed.
 */
#include "platform/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

namespace {

// Runs once per process and is not retried. A failed start is only logged here; the loaders then
// report it as a LoadError when their first face does not open.
void EnsureTtf() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (TTF_Init() != 0) Log::Errorf("text: SDL_ttf failed to start: {}", TTF_GetError());
    });
}

bool ReadFile(const std::string& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Compares backwards from the last character and ignores case, so "Title.TTF" ends with ".ttf".
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

// One mutex for all fonts. It is recursive because FaceFor, HasGlyph and MetricsAt hold it while
// they call Sized, which takes it again.
std::recursive_mutex& Font::Lock() {
    static std::recursive_mutex m;
    return m;
}

// The instances are closed in the body, before the members go, because each still reads from its
// face's data.
Font::~Font() {
    std::lock_guard lock(Lock());
    for (auto& face : faces_)
        for (auto& [size, f] : face.sized) TTF_CloseFont(f);
}

void Font::AddFace(const std::string& label, std::vector<unsigned char> data) {
    Face face;
    face.file = label;
    face.data = std::move(data);
    faces_.push_back(std::move(face));
}

std::shared_ptr<Font> Font::LoadAsset(const std::string& path) {
    EnsureTtf();
    std::shared_ptr<Font> font(new Font());
    font->name_ = path;
    // Shared by both asset forms. fieldPath is empty for a bare font file and "faces[1]" for the
    // second entry of a JSON list, so an error points at the entry to correct.
    auto addFace = [&](const std::string& facePath, const std::string& fieldPath) {
        std::string bytes;
        try {
            bytes = Resources::ReadText(facePath);
        } catch (const LoadError& e) {
            throw LoadError(path, fieldPath,
                            "font face '" + facePath + "' cannot be read (" + e.what() + ")");
        }
        if (bytes.empty()) throw LoadError(path, fieldPath, "font face '" + facePath + "' is empty");
        std::vector<unsigned char> data(bytes.begin(), bytes.end());
        font->AddFace(facePath, std::move(data));
        // Opening a size proves the bytes are a font. The instance stays cached, and HasGlyph uses
        // the same size 16.
        if (!font->Sized(font->faceCount() - 1, 16))
            throw LoadError(path, fieldPath,
                            "'" + facePath + "' is not a font SDL_ttf can read: " + TTF_GetError());
    };
    if (EndsWith(path, ".ttf") || EndsWith(path, ".otf") || EndsWith(path, ".ttc")) {
        addFace(path, "");
        return font;
    }
    auto j = Resources::ReadJson(path);
    if (!j.is_object()) throw LoadError(path, "", "expected an object with \"faces\"");
    // Checked before "faces" itself, so a misspelt "face" is reported as an unknown field and not
    // as a missing list.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "faces") throw LoadError(path, it.key(), "unknown field");
    if (!j.contains("faces") || !j["faces"].is_array() || j["faces"].empty())
        throw LoadError(path, "faces", "expected a non-empty array of font file paths");
    const auto& faces = j["faces"];
    for (size_t i = 0; i < faces.size(); ++i) {
        std::string p = "faces[" + std::to_string(i) + "]";
        if (!faces[i].is_string()) throw LoadError(path, p, "wrong type, expected a font file path");
        addFace(faces[i].get<std::string>(), p);
    }
    return font;
}

std::shared_ptr<Font> Font::FromFiles(const std::string& name, const std::vector<std::string>& files) {
    EnsureTtf();
    std::shared_ptr<Font> font(new Font());
    font->name_ = name;
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<unsigned char> data;
        if (!ReadFile(files[i], data)) throw LoadError(files[i], "", "font file is missing or empty");
        font->AddFace(files[i], std::move(data));
        // Each pass adds exactly one face, so i is also the index of the face just added.
        if (!font->Sized(static_cast<int>(i), 16))
            throw LoadError(files[i], "", std::string("not a font SDL_ttf can read: ") + TTF_GetError());
    }
    if (files.empty()) throw LoadError(name, "", "a font needs at least one face");
    return font;
}

Asset<Font> Font::Default() {
    return Resources::Load<Font>(kDefaultPath);
}

// Sizes are clamped to 1..1024, so 0 opens size 1 and 5000 shares the instance of 1024. The Font
// owns the result and callers must not close it. A face index out of range throws
// std::out_of_range.
_TTF_Font* Font::Sized(int face, int pixelSize) const {
    std::lock_guard lock(Lock());
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto& f = faces_.at(face);
    if (auto it = f.sized.find(pixelSize); it != f.sized.end()) return it->second;
    // SDL reads this memory in place without copying, so the bytes must not move or change once a
    // size is open.
    SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once when opening
    // fails.
    TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (ttf) TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    // A null is stored too, so a size that failed is not tried again.
    f.sized[pixelSize] = ttf;
    return ttf;
}

// Face order decides: with a Latin face 0 and a CJK face 1, a letter found in both comes from face
// 0. A character in neither is left to face 0, which draws its missing-glyph mark.
int Font::FaceFor(char32_t c, int pixelSize) const {
    std::lock_guard lock(Lock());
    for (int i = 0; i < faceCount(); ++i)
        if (auto* f = Sized(i, pixelSize); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return i;
    return 0;
}

bool Font::HasGlyph(char32_t c) const {
    std::lock_guard lock(Lock());
    for (int i = 0; i < faceCount(); ++i)
        if (auto* f = Sized(i, 16); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return true;
    return false;
}

// Faces that do not open are skipped; if none opens, all metrics are 0.
Font::Metrics Font::MetricsAt(int pixelSize) const {
    std::lock_guard lock(Lock());
    Metrics m;
    for (int i = 0; i < faceCount(); ++i) {
        auto* f = Sized(i, pixelSize);
        if (!f) continue;
        m.ascent = std::max(m.ascent, TTF_FontAscent(f));
        m.descent = std::min(m.descent, TTF_FontDescent(f));
        m.lineSkip = std::max(m.lineSkip, TTF_FontLineSkip(f));
    }
    // The extremes may come from different faces. With 15/-4/19 and 14/-6/20 (ascent/descent/skip)
    // the result is 15, -6 and a skip raised from 20 to 21, so neighbouring lines do not overlap.
    m.lineSkip = std::max(m.lineSkip, m.ascent - m.descent);
    return m;
}

}  // namespace platform
