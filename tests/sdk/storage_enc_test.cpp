// The text cipher behind the encrypted preferences: derivation, determinism and refusal of
// damaged input. Expected values were computed independently (PBKDF2 and AES-256-CBC of a
// reference implementation) for a password and salt used only here.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"
#include "sdk/storage/Enc.h"

using Mabble::Enc;

namespace {
// The expected hex and base64 texts below hold only for this password and salt; changing either
// one means computing them all again.
constexpr const char* kPass = "TestPassword0123456789ab";
constexpr const char* kSalt = "TestSalt0123456789abcdef";

// Writes two lowercase digits per byte, high half first: 0x34 gives '3' from b >> 4 and '4' from b
// & 15.
std::string Hex(const platform::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
}  // namespace

TEST(EncTest, KeyAndIvAreOnePbkdf2StreamSplit32And16) {
    Enc enc(kPass, kSalt);
    platform::Bytes key, iv;
    // Sizes are in bits: 256 gives the 32 key bytes and 128 the 16 IV bytes, taken one after the
    // other from the same stream.
    ASSERT_TRUE(enc.GenerateKeyFromPassword(256, key, 128, iv));
    EXPECT_EQ(Hex(key), "34222f5d38a2be3ce5502abbaff3eef5862fd64c6a08c3eb68e4d372aaed02ea");
    EXPECT_EQ(Hex(iv), "a4400b81f6907d00097cd3f88b665b2b");
}

TEST(EncTest, EncryptsToTheReferenceCiphertextAndBack) {
    Enc enc(kPass, kSalt);
    struct Case {
        const char* plain;
        const char* base64;
    };
    // Padding fills up the last block, so even the empty text becomes 16 bytes, or 24 base64
    // characters.
    for (const Case& c :
         {Case{"CurrentLevel", "R9VAPzMiXHT/+NNWFHTINQ=="}, Case{"", "m3sWT0L6eKlIx2WSeWvFEg=="},
          Case{"1000020", "nP/R71M+S5ADd/swSMeJFA=="}}) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(enc.EncryptString(c.plain), c.base64);
        EXPECT_EQ(enc.DecryptString(c.base64), c.plain);
    }
}

TEST(EncTest, TheSamePlainTextAlwaysGivesTheSameBase64) {
    Enc first(kPass, kSalt);
    Enc second(kPass, kSalt);
    // 58 bytes with multi-byte characters, padded to 64, so chaining over four blocks is covered.
    const std::string text =
        "VirtualCoin \xe3\x82\xb3\xe3\x82\xa4\xe3\x83\xb3 0123456789abcdef-longer-than-a-block";
    std::string once = first.EncryptString(text);
    EXPECT_EQ(first.EncryptString(text), once);
    // A separate instance must agree too, because encrypted preference keys are looked up by their
    // ciphertext.
    EXPECT_EQ(second.EncryptString(text), once);
    EXPECT_EQ(second.DecryptString(once), text);
    EXPECT_EQ(platform::Base64::Decode(once)->size() % 16, 0u);
}

TEST(EncTest, DifferentSaltsGiveDifferentCiphertexts) {
    Enc a(kPass, kSalt);
    Enc b(kPass, "OtherSalt0123456789abcde");
    EXPECT_NE(a.EncryptString("CurrentLevel"), b.EncryptString("CurrentLevel"));
    // A value written under one key pair does not read under the other (its padding breaks).
    EXPECT_FALSE(b.DecryptString(a.EncryptString("CurrentLevel")).has_value());
}

TEST(EncTest, DamagedInputGivesNothing) {
    Enc enc(kPass, kSalt);
    std::string good = enc.EncryptString("12345");
    std::string lastByteChanged = good;
    // "12345" fits one block, so its base64 ends in "==" and the third character from the end is
    // the last one carrying data. The choice between 'A' and 'B' guarantees a real change.
    lastByteChanged[lastByteChanged.size() - 3] =
        lastByteChanged[lastByteChanged.size() - 3] == 'A' ? 'B' : 'A';
    // "AAAA" decodes to 3 bytes and the shortened text to 15, neither a whole block. The leading
    // space is refused, not trimmed.
    for (const std::string& bad :
         {std::string("not base64!"), std::string("AAAA"), good.substr(0, good.size() - 4), lastByteChanged,
          std::string(" ") + good}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(enc.DecryptString(bad).has_value());
    }
}
