/*
 * Runs AES-256-CBC through OpenSSL's EVP calls. The member and static forms of Encrypt and Decrypt
 * all end in Run, which checks the sizes, sets up a fresh context, processes the input and then
 * the final padded block. Since no context outlives a call, each one starts again from the given
 * IV. On failure the result carries an error and no bytes.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace platform {
namespace {

// Lets the unique_ptr free the context on every return path of Run.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Aes256Cbc::Error CheckSizes(ByteView key, ByteView iv) {
    if (key.size() != Aes256Cbc::KeySize) return Aes256Cbc::Error::KeySize;
    if (iv.size() != Aes256Cbc::IvSize) return Aes256Cbc::Error::IvSize;
    return Aes256Cbc::Error::None;
}

Aes256Cbc::Result Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    Aes256Cbc::Result result;
    result.error = CheckSizes(key, iv);
    if (!result.ok()) return result;
    // Only decryption needs whole blocks, as encryption pads any length. A 20-byte ciphertext
    // leaves a remainder of 4 and is refused here, which lets a failure of the final step be read
    // as bad padding.
    if (!encrypt && (input.empty() || input.size() % Aes256Cbc::BlockSize != 0)) {
        result.error = Aes256Cbc::Error::CiphertextLength;
        return result;
    }
    // EVP takes int lengths.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - Aes256Cbc::BlockSize) {
        result.error = Aes256Cbc::Error::Library;
        return result;
    }

    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        result.error = Aes256Cbc::Error::Library;
        return result;
    }
    // PKCS#7 padding is EVP's default; set it anyway so the format never depends on a default.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding adds at most one block: 16 plain bytes become 32, and 20 bytes also become 32 within
    // a buffer of 36.
    Bytes out(input.size() + Aes256Cbc::BlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
        1) {
        // Wipes whatever was already written, which on decryption may be plaintext, before the
        // buffer is freed.
        OPENSSL_cleanse(out.data(), out.size());
        result.error = Aes256Cbc::Error::Library;
        return result;
    }
    // Encryption writes the padded last block here; decryption checks the padding and strips it,
    // so its output is shorter than the input.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) {
        // With whole blocks and a good key, the only way the final step fails on decryption is bad padding.
        OPENSSL_cleanse(out.data(), out.size());
        result.error = encrypt ? Aes256Cbc::Error::Library : Aes256Cbc::Error::Padding;
        return result;
    }
    // Cuts the buffer to the bytes really produced by both steps.
    out.resize(static_cast<std::size_t>(written + finalWritten));
    result.bytes = std::move(out);
    return result;
}

}  // namespace

Aes256Cbc::Aes256Cbc(ByteView key, ByteView iv) : key_(key.begin(), key.end()), iv_(iv.begin(), iv.end()) {}

Aes256Cbc::~Aes256Cbc() {
    // OPENSSL_cleanse is used because a plain memset just before the memory is freed may be
    // optimized away.
    if (!key_.empty()) OPENSSL_cleanse(key_.data(), key_.size());
}

Aes256Cbc::Result Aes256Cbc::Encrypt(ByteView plain) const {
    return Run(true, key_, iv_, plain);
}

Aes256Cbc::Result Aes256Cbc::Decrypt(ByteView cipher) const {
    return Run(false, key_, iv_, cipher);
}

Aes256Cbc::Result Aes256Cbc::Encrypt(ByteView key, ByteView iv, ByteView plain) {
    return Run(true, key, iv, plain);
}

Aes256Cbc::Result Aes256Cbc::Decrypt(ByteView key, ByteView iv, ByteView cipher) {
    return Run(false, key, iv, cipher);
}

std::string_view Aes256Cbc::Describe(Error error) {
    switch (error) {
        case Error::None:
            return "no error";
        case Error::KeySize:
            return "the AES-256 key is not 32 bytes long";
        case Error::IvSize:
            return "the AES-CBC IV is not 16 bytes long";
        case Error::CiphertextLength:
            return "the ciphertext is not a whole number of 16-byte blocks";
        case Error::Padding:
            return "the decrypted data has bad padding (wrong key or damaged data)";
        case Error::Library:
            return "OpenSSL could not run the cipher";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new one is not handled.
    return "unknown cipher error";
}

}  // namespace platform
