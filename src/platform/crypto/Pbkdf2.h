#pragma once
// Password-based key derivation, PBKDF2 (RFC 8018, formerly RFC 2898) with HMAC-SHA1 as the
// pseudo-random function, on OpenSSL's EVP_KDF interface.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Pbkdf2 {
  public:
    // `length` bytes of the derived stream. Nothing when iterations < 1, length is 0 or OpenSSL fails.
    static std::optional<Bytes> HmacSha1(ByteView password, ByteView salt, int iterations,
                                         std::size_t length);
    static std::optional<Bytes> HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                         std::size_t length) {
        return HmacSha1(AsBytes(password), AsBytes(salt), iterations, length);
    }
};

}  // namespace platform
