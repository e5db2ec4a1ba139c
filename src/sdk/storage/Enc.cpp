/*
 * Derives a key and an IV once, in the constructor, and reuses them for every conversion between
 * text and Base64 ciphertext. Encryption runs the text through AES and then Base64; decryption
 * undoes those steps in reverse and stops at the first that fails. When the derivation fails the
 * cipher stays unset, and both directions then return their empty result.
 */
#include "sdk/storage/Enc.h"

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Utf8.h"

namespace Mabble {

Enc::Enc(std::string_view pass, std::string_view salt) : pass_(pass), salt_(salt) {
    platform::Bytes key;
    platform::Bytes iv;
    if (GenerateKeyFromPassword(KeySizeBits, key, BlockSizeBits, iv))
        rijndael_.emplace(key, iv);
    else
        platform::Log::Error("Enc: the cipher key could not be derived; nothing will be encrypted");
}

bool Enc::GenerateKeyFromPassword(int keySize, platform::Bytes& key, int blockSize,
                                  platform::Bytes& iv) const {
    if (keySize <= 0 || blockSize <= 0 || keySize % 8 != 0 || blockSize % 8 != 0) return false;
    const std::size_t keyBytes = static_cast<std::size_t>(keySize) / 8;
    const std::size_t ivBytes = static_cast<std::size_t>(blockSize) / 8;
    // With 256 and 128 bits the stream is 32 + 16 = 48 bytes: the key first, then the IV. Changing
    // the iterations, the sizes or this order makes text stored earlier undecryptable.
    auto stream = platform::Pbkdf2::HmacSha1(pass_, salt_, Iterations, keyBytes + ivBytes);
    if (!stream) return false;
    key.assign(stream->begin(), stream->begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream->begin() + static_cast<std::ptrdiff_t>(keyBytes), stream->end());
    return true;
}

std::string Enc::EncryptString(std::string_view sourceString) const {
    if (!rijndael_) return {};
    auto result = rijndael_->Encrypt(platform::AsBytes(sourceString));
    if (!result) {
        platform::Log::Errorf("Enc: encryption failed ({})", platform::Aes256Cbc::Describe(result.error));
        return {};
    }
    return platform::Base64::Encode(platform::ByteView(result.bytes));
}

std::optional<std::string> Enc::DecryptString(std::string_view sourceString) const {
    if (!rijndael_) return std::nullopt;
    auto cipher = platform::Base64::Decode(sourceString);
    if (!cipher) return std::nullopt;
    auto result = rijndael_->Decrypt(*cipher);
    if (!result) return std::nullopt;
    std::string text = platform::ToString(result.bytes);
    // Wrong bytes can still end in valid padding by chance, so this rejects results that are not
    // text.
    if (!platform::Utf8::IsValid(text)) return std::nullopt;
    return text;
}

}  // namespace Mabble
