// The codecs against published test vectors, and their answers to bad input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Utf8.h"

using namespace platform;

namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes Slice(const Bytes& bytes, size_t from, size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count));
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
const Bytes NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes NistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes NistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd6"
    "9cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461"
    "b2eb05e2c39be9fcda6c19078c6a9d1b");

}  // namespace

// The NIST vectors are unpadded; with PKCS#7 a whole-block message gains one block of padding, and
// the blocks before it are the published ones. CBC chaining makes every prefix of blocks a vector too.
TEST(Aes256CbcTest, MatchesNistVectorsForEveryPrefixOfBlocks) {
    for (size_t blocks = 1; blocks <= 4; ++blocks) {
        SCOPED_TRACE(blocks);
        Bytes plain = Slice(NistPlain, 0, blocks * 16);
        auto encrypted = Aes256Cbc::Encrypt(NistKey, NistIv, plain);
        ASSERT_TRUE(encrypted.ok());
        ASSERT_EQ(encrypted.bytes.size(), plain.size() + 16);
        EXPECT_EQ(Slice(encrypted.bytes, 0, plain.size()), Slice(NistCipher, 0, plain.size()));

        auto decrypted = Aes256Cbc::Decrypt(NistKey, NistIv, encrypted.bytes);
        ASSERT_TRUE(decrypted.ok()) << Aes256Cbc::Describe(decrypted.error);
        EXPECT_EQ(decrypted.bytes, plain);
    }
}

TEST(Aes256CbcTest, PadsEveryLengthToTheNextWholeBlockAndRoundTrips) {
    Aes256Cbc cipher(NistKey, NistIv);
    std::mt19937 rng(7);
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (auto& b : plain) b = static_cast<uint8_t>(rng());
        auto encrypted = cipher.Encrypt(plain);
        ASSERT_TRUE(encrypted.ok());
        EXPECT_EQ(encrypted.bytes.size(), (length / 16 + 1) * 16);
        // Same key and IV: the same output every time, and the same as the one-shot form.
        EXPECT_EQ(cipher.Encrypt(plain).bytes, encrypted.bytes);
        EXPECT_EQ(Aes256Cbc::Encrypt(NistKey, NistIv, plain).bytes, encrypted.bytes);
        auto decrypted = cipher.Decrypt(encrypted.bytes);
        ASSERT_TRUE(decrypted.ok());
        EXPECT_EQ(decrypted.bytes, plain);
    }
}

TEST(Aes256CbcTest, ReportsBadInputAsErrorValues) {
    Bytes oneBlock = Aes256Cbc::Encrypt(NistKey, NistIv, Bytes{}).bytes;  // nothing but padding 0x10 x 16
    ASSERT_EQ(oneBlock.size(), 16u);
    // Flipping IV bits flips the same bits of the single decrypted block, so these IVs turn the
    // padding byte 0x10 into 0x11 and 0x00, neither of which is valid.
    Bytes ivTo11 = NistIv, ivTo00 = NistIv;
    ivTo11[15] ^= 0x01;
    ivTo00[15] ^= 0x10;
    Bytes truncated = Slice(NistCipher, 0, 17);

    struct Case {
        const char* name;
        Bytes key, iv, cipher;
        Aes256Cbc::Error expected;
    };
    std::vector<Case> cases = {
        {"short key", Slice(NistKey, 0, 31), NistIv, oneBlock, Aes256Cbc::Error::KeySize},
        {"empty key", {}, NistIv, oneBlock, Aes256Cbc::Error::KeySize},
        {"short iv", NistKey, Slice(NistIv, 0, 15), oneBlock, Aes256Cbc::Error::IvSize},
        {"empty ciphertext", NistKey, NistIv, {}, Aes256Cbc::Error::CiphertextLength},
        {"partial block", NistKey, NistIv, truncated, Aes256Cbc::Error::CiphertextLength},
        {"padding byte 0x11", NistKey, ivTo11, oneBlock, Aes256Cbc::Error::Padding},
        {"padding byte 0x00", NistKey, ivTo00, oneBlock, Aes256Cbc::Error::Padding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Aes256Cbc::Decrypt(c.key, c.iv, c.cipher);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.expected);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(Aes256Cbc::Describe(result.error).empty());
    }
    EXPECT_EQ(Aes256Cbc::Encrypt(Slice(NistKey, 0, 16), NistIv, NistPlain).error, Aes256Cbc::Error::KeySize);
}

TEST(Aes256CbcTest, WrongKeyNeverGivesBackThePlaintext) {
    Bytes plain = ToBytes("{\"coins\":1200,\"level\":42}");
    auto encrypted = Aes256Cbc::Encrypt(NistKey, NistIv, plain);
    for (int bit = 0; bit < 256; ++bit) {
        Bytes key = NistKey;
        key[static_cast<size_t>(bit / 8)] ^= static_cast<uint8_t>(1 << (bit % 8));
        auto result = Aes256Cbc::Decrypt(key, NistIv, encrypted.bytes);
        // Usually the padding check catches it; when the garbage happens to end like padding, the
        // bytes are still not the plaintext.
        if (result.ok())
            EXPECT_NE(result.bytes, plain);
        else
            EXPECT_EQ(result.error, Aes256Cbc::Error::Padding);
    }
}

// RFC 6070 test vectors (the one with 16777216 iterations is left out for its running time).
TEST(Pbkdf2Test, HmacSha1MatchesRfc6070) {
    struct Case {
        std::string password, salt;
        int iterations;
        std::string expectedHex;
    };
    std::vector<Case> cases = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedHex);
        Bytes expected = FromHex(c.expectedHex);
        auto derived = Pbkdf2::HmacSha1(c.password, c.salt, c.iterations, expected.size());
        ASSERT_TRUE(derived.has_value());
        EXPECT_EQ(*derived, expected);
    }
}

// A key and an IV are taken as one 48-byte output split 32 + 16; a longer output starts with the
// shorter one, so the split equals two separate reads of the same stream.
TEST(Pbkdf2Test, LongerOutputExtendsTheSameStream) {
    auto first20 = Pbkdf2::HmacSha1("password", "salt", 2, 20);
    auto first48 = Pbkdf2::HmacSha1("password", "salt", 2, 48);
    ASSERT_TRUE(first20 && first48);
    EXPECT_EQ(Slice(*first48, 0, 20), *first20);
    EXPECT_EQ(*first20, FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
}

TEST(Pbkdf2Test, RefusesMeaninglessParameters) {
    EXPECT_FALSE(Pbkdf2::HmacSha1("password", "salt", 0, 20).has_value());
    EXPECT_FALSE(Pbkdf2::HmacSha1("password", "salt", -5, 20).has_value());
    EXPECT_FALSE(Pbkdf2::HmacSha1("password", "salt", 1, 0).has_value());
    // Empty password and salt are legal inputs of the function.
    auto empty = Pbkdf2::HmacSha1("", "", 1, 32);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 32u);
}

// RFC 4648 section 10.
TEST(Base64Test, MatchesRfc4648Vectors) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(ToString(*decoded), plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteAndLargeBuffers) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);

    // Larger than the chunks handed to OpenSSL, and not a multiple of three.
    std::mt19937 rng(11);
    Bytes big(10 * 1024 * 1024 + 1);
    for (auto& b : big) b = static_cast<uint8_t>(rng());
    std::string bigText = Base64::Encode(big);
    EXPECT_EQ(bigText.size(), 4 * ((big.size() + 2) / 3));
    EXPECT_EQ(bigText.find('\n'), std::string::npos);
    EXPECT_EQ(Base64::Decode(bigText), big);
}

TEST(Base64Test, RejectsAnythingButCanonicalStandardBase64) {
    for (std::string_view bad : {
             "Zg",          // missing padding
             "Zg=",         // padding short of a full group
             "Z===",        // three padding characters
             "====",        // only padding
             "Zm9v\n",      // line break
             " Zm9v",       // leading space
             "Zm9v YmFy",   // inner space
             "Zm-_",        // URL-safe alphabet
             "Zg==Zg==",    // padding in the middle
             "Zh==",        // unused bits set
             "Zm9=",        // unused bits set
             "Zm\xC3\xA9",  // non-ASCII
         }) {
        SCOPED_TRACE(std::string(bad));
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)).has_value());  // NUL byte
}

TEST(Utf8Test, AcceptsWellFormedText) {
    for (std::string_view text : {"", "pincut", "caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                  "\xF0\x9F\x98\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xE2\x80\xA8"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_TRUE(Utf8::IsValid(text));
        EXPECT_FALSE(Utf8::FirstInvalid(text).has_value());
        auto decoded = Utf8::Decode(text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(Utf8::Encode(*decoded), text);
        EXPECT_EQ(Utf8::Repair(text), text);
        EXPECT_EQ(Utf8::Length(text), decoded->size());
    }
    EXPECT_TRUE(Utf8::IsValid(std::string_view("a\0b", 3)));
}

// Each case: the text, where its first bad sequence starts, and the text with U+FFFD in place of
// every maximal bad subpart (so the count of U+FFFD follows Unicode's recommendation).
TEST(Utf8Test, FindsAndRepairsMalformedSequences) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        size_t firstInvalid;
        std::string repaired;
    };
    std::vector<Case> cases = {
        {"lone continuation", "a\x80z", 1, "a" + R + "z"},
        {"invalid lead byte", "\xFF", 0, R},
        {"overlong two-byte slash", "\xC0\xAF", 0, R + R},
        {"overlong three-byte", "\xE0\x80\xAF", 0, R + R + R},
        {"surrogate", "\xED\xA0\x80", 0, R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, R + R + R + R},
        {"truncated three-byte", "ok\xE6\x97", 2, "ok" + R},
        {"truncated four-byte before ASCII", "\xF0\x9F\x98z", 0, R + "z"},
        {"lead byte then lead byte", "\xC3\xC3\xA9", 0, R + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Utf8::IsValid(c.text));
        EXPECT_EQ(Utf8::FirstInvalid(c.text), c.firstInvalid);
        EXPECT_FALSE(Utf8::Decode(c.text).has_value());
        EXPECT_EQ(Utf8::Repair(c.text), c.repaired);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repair(c.text)));
    }
}

TEST(Utf8Test, WalksCodePointsWithTheirOffsets) {
    std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xFFz";  // a é 日 😀 <bad> z
    std::vector<char32_t> points;
    std::vector<size_t> offsets;
    std::vector<bool> valid;
    Utf8::CodePoints walk(text);
    for (auto it = walk.begin(); it != walk.end(); ++it) {
        points.push_back(*it);
        offsets.push_back(it.offset());
        valid.push_back(it.valid());
    }
    EXPECT_EQ(points,
              (std::vector<char32_t>{U'a', U'\u00E9', U'\u65E5', U'\U0001F600', Utf8::Replacement, U'z'}));
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 1, 3, 6, 10, 11}));
    EXPECT_EQ(valid, (std::vector<bool>{true, true, true, true, false, true}));
    EXPECT_EQ(Utf8::Length(text), 6u);

    std::u32string collected;
    for (char32_t c : Utf8::CodePoints("\xE6\x97\xA5\xE6\x9C\xAC")) collected.push_back(c);
    EXPECT_EQ(collected, U"\u65E5\u672C");
}

TEST(Utf8Test, EncodesOnlyScalarValues) {
    EXPECT_EQ(Utf8::Encode(U"\u0041\u00E9\u65E5\U0001F600\U0010FFFF"),
              "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    std::u32string bad = {0xD800, 0x110000, U'x'};
    EXPECT_EQ(Utf8::Encode(bad), "\xEF\xBF\xBD\xEF\xBF\xBDx");
}
