#pragma once
// Standard Base64 (RFC 4648 section 4): alphabet A-Z a-z 0-9 + /, '=' padding, no line breaks.
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Base64 {
  public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    // Strict: the length must be a multiple of 4, only alphabet characters before at most two '='
    // at the end, and the unused bits of the last group zero. Anything else (whitespace, line breaks,
    // the URL-safe alphabet, missing padding) gives nothing.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace platform
