/*
 * Decodes, checks and encodes UTF-8. Next is the one decoder: FirstInvalid and Decode call it
 * directly and stop at the first bad sequence, while Repair and Length reach it through the
 * CodePoints iterator and carry on with U+FFFD. Append is the matching encoder behind Encode and
 * Repair. Nothing is stored between calls; the caller's position is the only cursor.
 */
#include "platform/crypto/Utf8.h"

namespace platform {

// The caller must pass pos < text.size(), because the lead byte is read without a bounds check.
// The lead gives the length and top bits, and each later byte adds six bits: E2 82 AC goes 0x2,
// 0x82, 0x20AC.
char32_t Utf8::Next(std::string_view text, std::size_t& pos, bool* valid) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto fail = [&](std::size_t consumed) {
        pos += consumed;
        if (valid) *valid = false;
        return Replacement;
    };

    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        if (valid) *valid = true;
        return lead;
    }

    int length;
    char32_t value;
    // Bounds of the second byte; they exclude overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Bytes 80 to C1 and F5 to FF cannot start a sequence. Skipping one keeps the callers'
        // loops moving.
        return fail(1);
    }

    for (int i = 1; i < length; ++i) {
        std::size_t at = pos + static_cast<std::size_t>(i);
        if (at >= text.size()) return fail(static_cast<std::size_t>(i));
        unsigned char b = byte(at);
        unsigned char lo = i == 1 ? low : 0x80;
        unsigned char hi = i == 1 ? high : 0xBF;
        // The offending byte is not consumed, since it may start a valid sequence: E2 41 gives
        // U+FFFD and then 'A'.
        if (b < lo || b > hi) return fail(static_cast<std::size_t>(i));
        value = (value << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    if (valid) *valid = true;
    return value;
}

std::optional<std::size_t> Utf8::FirstInvalid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        bool ok = true;
        Next(text, pos, &ok);
        if (!ok) return start;
    }
    return std::nullopt;
}

bool Utf8::IsValid(std::string_view text) {
    return !FirstInvalid(text).has_value();
}

std::optional<std::u32string> Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        bool ok = true;
        char32_t c = Next(text, pos, &ok);
        if (!ok) return std::nullopt;
        out.push_back(c);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    // Substituting before the length is chosen keeps the output valid: U+D800 comes out as EF BF
    // BD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

std::string Utf8::Repair(std::string_view text) {
    std::string out;
    // Only a first guess: a single bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (char32_t c : CodePoints(text)) Append(out, c);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    CodePoints points(text);
    // These are forward iterators, so this decodes the whole text on each call.
    return static_cast<std::size_t>(std::distance(points.begin(), points.end()));
}

}  // namespace platform
