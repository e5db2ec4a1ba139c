#pragma once
// AES with a 256-bit key in CBC mode with PKCS#7 padding, on OpenSSL's EVP interface.
// Encryption is deterministic for a given key and IV, which is what lets an encrypted key be found
// again by encrypting the plain key. Failures come back as error values, never as exceptions.
#include <cstddef>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Aes256Cbc {
  public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t BlockSize = 16;

    enum class Error {
        None,
        KeySize,           // the key is not 32 bytes
        IvSize,            // the IV is not 16 bytes
        CiphertextLength,  // the ciphertext is empty or not a whole number of blocks
        Padding,           // the last block does not end in valid PKCS#7 padding (wrong key or damaged data)
        Library,           // OpenSSL failed for another reason
    };

    struct Result {
        Bytes bytes;
        Error error = Error::None;
        bool ok() const { return error == Error::None; }
        explicit operator bool() const { return ok(); }
    };

    // Keeps a copy of key and IV for every later call; sizes are checked on each call.
    Aes256Cbc(ByteView key, ByteView iv);
    ~Aes256Cbc();
    Aes256Cbc(const Aes256Cbc&) = default;
    Aes256Cbc& operator=(const Aes256Cbc&) = default;

    // Always at least one block: an empty input gives one block of padding.
    Result Encrypt(ByteView plain) const;
    Result Decrypt(ByteView cipher) const;

    static Result Encrypt(ByteView key, ByteView iv, ByteView plain);
    static Result Decrypt(ByteView key, ByteView iv, ByteView cipher);

    static std::string_view Describe(Error error);

  private:
    Bytes key_;
    Bytes iv_;
};

}  // namespace platform
