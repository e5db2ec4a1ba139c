#pragma once
// A deterministic text cipher: AES-256-CBC with PKCS#7 padding, key and IV derived once from a
// password and a salt (PBKDF2-HMAC-SHA1, 1000 iterations, 48 bytes split 32 + 16), output in
// standard Base64. The same text always gives the same Base64, which is what lets an encrypted key
// be found again by encrypting the plain key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Bytes.h"

namespace Mabble {

class Enc {
  public:
    static constexpr int Iterations = 1000;
    static constexpr int KeySizeBits = 256;
    static constexpr int BlockSizeBits = 128;

    Enc(std::string_view pass, std::string_view salt);

    // Base64 of the ciphertext of the text's UTF-8 bytes. Empty only when the cipher could not be
    // set up (logged at construction); an empty text still gives one block.
    std::string EncryptString(std::string_view sourceString) const;
    // The text back, or nothing when the input is not Base64, does not decrypt (wrong length, bad
    // padding: a damaged or edited value) or is not valid UTF-8.
    std::optional<std::string> DecryptString(std::string_view sourceString) const;

    // The derivation: keySize / 8 bytes of key, then blockSize / 8 bytes of IV from one PBKDF2 stream.
    // False when the sizes are not whole bytes or the derivation failed.
    bool GenerateKeyFromPassword(int keySize, platform::Bytes& key, int blockSize, platform::Bytes& iv) const;

    bool ok() const { return rijndael_.has_value(); }
    const std::string& pass() const { return pass_; }
    const std::string& salt() const { return salt_; }

  private:
    std::string pass_;
    std::string salt_;
    std::optional<platform::Aes256Cbc> rijndael_;
};

}  // namespace Mabble
