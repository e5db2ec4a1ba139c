#include "platform/crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

namespace platform {
namespace {

// Value of an alphabet character, or -1.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// EVP_DecodeBlock is lenient (it skips surrounding whitespace and does not check the padding), so the
// text is checked here first.
bool IsCanonical(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    size_t body = text.size() - padding;
    for (size_t i = 0; i < body; ++i)
        if (SextetOf(text[i]) < 0) return false;
    if (padding > 0) {
        // The bits of the last character that fall beyond the data must be zero.
        int last = SextetOf(text[body - 1]);
        int unusedMask = padding == 2 ? 0x0F : 0x03;
        if ((last & unusedMask) != 0) return false;
    }
    return true;
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    if (bytes.empty()) return {};
    std::string out;
    out.resize(4 * ((bytes.size() + 2) / 3));
    // EVP takes int lengths; encode in chunks of whole groups so any size works.
    constexpr size_t chunk = 3 * (1 << 20);
    size_t outPos = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
        size_t n = std::min(chunk, bytes.size() - pos);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + outPos),
                                      bytes.data() + pos, static_cast<int>(n));
        outPos += static_cast<size_t>(written);
    }
    out.resize(outPos);
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    if (!IsCanonical(text)) return std::nullopt;
    if (text.empty()) return Bytes{};
    size_t padding = text.back() != '=' ? 0 : (text[text.size() - 2] == '=' ? 2 : 1);

    Bytes out(3 * (text.size() / 4));
    constexpr size_t chunk = 4 * (1 << 20);
    size_t outPos = 0;
    for (size_t pos = 0; pos < text.size(); pos += chunk) {
        size_t n = std::min(chunk, text.size() - pos);
        int written =
            EVP_DecodeBlock(out.data() + outPos, reinterpret_cast<const unsigned char*>(text.data() + pos),
                            static_cast<int>(n));
        if (written < 0) return std::nullopt;
        outPos += static_cast<size_t>(written);
    }
    // EVP_DecodeBlock counts the padded group as three bytes.
    out.resize(outPos - padding);
    return out;
}

}  // namespace platform
