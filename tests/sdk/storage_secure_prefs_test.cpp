// The encrypted preference facade on the engine's store: typed entries, what a never-written or
// damaged entry reads as, and that nothing readable reaches the store or its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/SecurePrefs.h"
#include "support/PrefsFolder.h"

using Mabble::SecurePrefs;
using platform::Log;
using platform::PreferenceStore;

namespace {

// A small record for the object functions; "count" is a number so that text in its place can make
// loading fail.
struct Record {
    int count = 0;
    std::string name;
    void Fields(platform::FieldVisitor& v) {
        v("count", count);
        v("name", name);
    }
};

class SecurePrefsTest : public PrefsFolderTest {
  protected:
    PreferenceStore& store() { return PreferenceStore::Current(); }
    // Encryption gives the same text for the same key, so a test can work out where the facade
    // puts an entry.
    std::string StoreKey(const std::string& key) { return SecurePrefs::enc().EncryptString(key); }
    // The logical keys of the backups of `key`, oldest first.
    std::vector<std::string> BackupKeys(const std::string& key) {
        std::vector<std::string> found;
        for (const auto& storeKey : store().Keys())
            if (auto plain = SecurePrefs::enc().DecryptString(storeKey);
                plain && plain->starts_with(SecurePrefs::BackupKeyPrefix(key)))
                found.push_back(*plain);
        std::sort(found.begin(), found.end());
        return found;
    }
};

}  // namespace

TEST_F(SecurePrefsTest, ANeverWrittenKeyReadsAsTheDefaultEverywhere) {
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("Absent", 7), 7);
    EXPECT_EQ(SecurePrefs::LoadEncryptedFloat("Absent", 2.5f), 2.5f);
    EXPECT_TRUE(SecurePrefs::LoadEncryptedBool("Absent", true));
    EXPECT_FALSE(SecurePrefs::LoadEncryptedBool("Absent", false));
    EXPECT_EQ(SecurePrefs::LoadEncryptedString("Absent", "fallback"), "fallback");
    EXPECT_EQ(SecurePrefs::LoadEncryptedObject<Record>("Absent"), nullptr);
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Absent"));
    // Absence is normal on a first start and must not be logged as if an entry were damaged.
    EXPECT_EQ(log_.Count(Log::Level::Warning), 0u);
}

TEST_F(SecurePrefsTest, TypedValuesComeBackAsWritten) {
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int literal.
    SecurePrefs::SetEncryptedInt("Int", -2147483647 - 1);
    SecurePrefs::SetEncryptedFloat("Float", 0.1f);
    SecurePrefs::SetEncryptedBool("True", true);
    SecurePrefs::SetEncryptedBool("False", false);
    SecurePrefs::SetEncryptedString("Text", "\xe3\x83\x94\xe3\x83\xb3 pin");
    Record record{42, "crown"};
    SecurePrefs::SetEncryptedObject("Record", record);

    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("Int", 0), -2147483647 - 1);
    // Compared exactly: the stored text must carry enough digits to give back the same float.
    EXPECT_EQ(SecurePrefs::LoadEncryptedFloat("Float", 0), 0.1f);
    EXPECT_TRUE(SecurePrefs::LoadEncryptedBool("True", false));
    EXPECT_FALSE(SecurePrefs::LoadEncryptedBool("False", true));
    EXPECT_EQ(SecurePrefs::LoadEncryptedString("Text", ""), "\xe3\x83\x94\xe3\x83\xb3 pin");
    auto loaded = SecurePrefs::LoadEncryptedObject<Record>("Record");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->count, 42);
    EXPECT_EQ(loaded->name, "crown");
}

TEST_F(SecurePrefsTest, KeyAndValueAreStoredAsTheCipherTextsOfTheirTexts) {
    SecurePrefs::SaveEncryptedInt("CurrentLevel", 12);
    SecurePrefs::SaveEncryptedInt("CurrentLevel", 13);  // the same store key: replaced, not added
    ASSERT_EQ(store().Keys().size(), 1u);
    EXPECT_EQ(store().Keys()[0], StoreKey("CurrentLevel"));
    // The number is turned into the text "13" and then encrypted, so numbers and strings share one
    // stored form.
    EXPECT_EQ(store().GetString(StoreKey("CurrentLevel")), SecurePrefs::enc().EncryptString("13"));
    // The Save... functions also flush the store, whereas the Set... functions leave that to
    // Save().
    EXPECT_FALSE(store().HasUnflushedChanges());
}

TEST_F(SecurePrefsTest, TheStoreFileHoldsNoReadableKeyOrValue) {
    SecurePrefs::SaveEncryptedInt("CurrentLevel", 123457);
    SecurePrefs::SaveEncryptedString("Greeting", "HelloPlayer");
    std::string bytes = StoreBytesOnDisk();
    ASSERT_FALSE(bytes.empty());
    for (const char* plain : {"CurrentLevel", "123457", "Greeting", "HelloPlayer"}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(bytes.find(plain), std::string::npos);
    }
    // Finding the encrypted key shows that the right bytes were searched, so the checks above did
    // not pass merely because the data was elsewhere.
    EXPECT_NE(bytes.find(StoreKey("CurrentLevel")), std::string::npos);
}

TEST_F(SecurePrefsTest, AnEmptyTextIsAValueNotAnAbsence) {
    SecurePrefs::SaveEncryptedString("Empty", "");
    EXPECT_FALSE(store().GetString(StoreKey("Empty")).empty());  // one block of padding
    EXPECT_EQ(SecurePrefs::LoadEncryptedString("Empty", "x"), "");
    // An empty text counts as present for strings only. Bool and int readers give their defaults
    // for it, and the object reader gives null.
    EXPECT_TRUE(SecurePrefs::LoadEncryptedBool("Empty", true));
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("Empty", 9), 9);
    EXPECT_EQ(SecurePrefs::LoadEncryptedObject<Record>("Empty"), nullptr);
}

TEST_F(SecurePrefsTest, TextsReadAsBoolsAndNumbers) {
    struct Case {
        const char* text;
        bool asBool;  // read with the default true
        int asInt;    // read with the default -1
    };
    // Only "1" reads as true; other non-empty texts are false even when the default is true. For
    // an int the whole text must be a number in range: "+12" gives 12, while "12abc", " 12" and
    // 99999999999 give the default.
    for (const Case& c : {Case{"1", true, 1}, Case{"0", false, 0}, Case{"true", false, -1},
                          Case{"12abc", false, -1}, Case{" 12", false, -1}, Case{"+12", false, 12},
                          Case{"-7", false, -7}, Case{"99999999999", false, -1}}) {
        SCOPED_TRACE(c.text);
        SecurePrefs::SetEncryptedString("Value", c.text);
        EXPECT_EQ(SecurePrefs::LoadEncryptedBool("Value", true), c.asBool);
        EXPECT_EQ(SecurePrefs::LoadEncryptedInt("Value", -1), c.asInt);
    }
}

TEST_F(SecurePrefsTest, LoadAndSaveLeavesTheResultBehindExceptAnEmptyText) {
    // The key is absent, so the default 5 is returned, stored and flushed in one call.
    EXPECT_EQ(SecurePrefs::LoadAndSaveEncryptedInt("Count", 5), 5);
    EXPECT_EQ(store().GetString(StoreKey("Count")), SecurePrefs::enc().EncryptString("5"));
    EXPECT_FALSE(store().HasUnflushedChanges());

    EXPECT_EQ(SecurePrefs::LoadAndSaveEncryptedString("Name", ""), "");
    // Had the empty text been stored, the next call would return it instead of "ball".
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Name"));
    EXPECT_EQ(SecurePrefs::LoadAndSaveEncryptedString("Name", "ball"), "ball");
    EXPECT_EQ(SecurePrefs::LoadEncryptedString("Name", ""), "ball");
}

TEST_F(SecurePrefsTest, ATamperedValueIsKeptAsideAndReportedAndReadsAsTheDefault) {
    const std::string good = SecurePrefs::enc().EncryptString("42");
    std::string flipped = good;
    // "42" fills a single block, so changing one character of its base64 garbles the whole
    // decrypted block and its padding with it.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    // A well-formed ciphertext made with another password and salt: it decodes cleanly and fails
    // only at decryption.
    const std::string otherKeys =
        Mabble::Enc("OtherPassword0123456789a", "OtherSalt0123456789abcde").EncryptString("42");
    using Read = std::function<bool()>;
    // Each reader returns whether it got its default back, so one loop can cover four return
    // types.
    const std::pair<const char*, Read> reads[] = {
        {"int", [] { return SecurePrefs::LoadEncryptedInt("Coins", 3) == 3; }},
        {"string", [] { return SecurePrefs::LoadEncryptedString("Coins", "d") == "d"; }},
        {"bool", [] { return SecurePrefs::LoadEncryptedBool("Coins", true); }},
        {"object", [] { return SecurePrefs::LoadEncryptedObject<Record>("Coins") == nullptr; }},
    };
    // The texts fail at different stages. "4242424" and "%%%%" are not base64, the first 12
    // characters decode to 9 bytes, which is no whole block, and the last one continues after the
    // padding.
    for (const std::string& tampered :
         {std::string("4242424"), std::string("%%%%"), good.substr(0, 12), flipped, otherKeys, good + "AAAA"})
        for (const auto& [type, read] : reads) {
            SCOPED_TRACE(tampered + " read as " + type);
            log_.Clear();
            // Backups of earlier rounds are removed so that exactly one can be expected below.
            // BackupKeys returns its own list, so deleting while looping over it is fine.
            for (const auto& key : BackupKeys("Coins")) SecurePrefs::DeleteEncryptedKey(key);
            store().SetString(StoreKey("Coins"), tampered);
            store().SetString(StoreKey("Level"), SecurePrefs::enc().EncryptString("9"));
            EXPECT_TRUE(read());
            EXPECT_TRUE(log_.Contains("'Coins' cannot be read", Log::Level::Error));
            // The stored text itself is never logged (no text above can occur in the backup's time stamp).
            EXPECT_FALSE(log_.Contains(tampered));
            // The stored text is kept as it was, on disk, and the entry no longer reads as damaged.
            auto backups = BackupKeys("Coins");
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_TRUE(log_.Contains(backups[0], Log::Level::Error));
            // Only the backup's key is encrypted; its value is the damaged text itself, not
            // encrypted again.
            EXPECT_EQ(store().GetString(StoreKey(backups[0])), tampered);
            EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Coins"));
            EXPECT_FALSE(store().HasUnflushedChanges());
            EXPECT_EQ(SecurePrefs::LoadEncryptedInt("Level", 0), 9);  // nothing else is touched
            log_.Clear();
            // The first read moved the entry aside, so this one finds it absent and gives the
            // default without a second error.
            EXPECT_TRUE(read());
            EXPECT_EQ(log_.Count(Log::Level::Error), 0u);
        }
}

TEST_F(SecurePrefsTest, ARecordThatDoesNotParseIsKeptAsideAndReported) {
    // These texts decrypt well and fail only as records: a word where a number belongs, malformed
    // JSON, and 1e999, which is beyond the range of a double.
    for (const char* text : {R"({"count": "many"})", "{not json", R"({"count": 1e999})"}) {
        SCOPED_TRACE(text);
        log_.Clear();
        SecurePrefs::SetEncryptedString("Record", text);
        EXPECT_EQ(SecurePrefs::LoadEncryptedObject<Record>("Record"), nullptr);
        EXPECT_EQ(log_.Count(Log::Level::Error), 1u);
        EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Record"));
        auto backups = BackupKeys("Record");
        ASSERT_FALSE(backups.empty());
        // Here the stored text was a proper ciphertext, so the backup can be read through the
        // facade. The newest backup sorts last.
        EXPECT_EQ(SecurePrefs::LoadEncryptedString(backups.back(), ""), text);
    }
    // Backup names must stay distinct even when several are made in quick succession, as happens
    // in this loop.
    EXPECT_EQ(BackupKeys("Record").size(), 3u);  // one backup each, none overwritten
}

// A member this build does not know (a newer build wrote it) is no reason to refuse the record.
TEST_F(SecurePrefsTest, UnknownMembersOfARecordAreKeptWhenItIsWrittenBack) {
    struct Open {
        int count = 0;
        nlohmann::json rest;
        void Fields(platform::FieldVisitor& v) {
            v("count", count);
            // Collects the members no other call names, here "future", and writes them out again
            // on saving. Without it they would be lost once an older build saves the record.
            v.KeepUnknown(rest);
        }
    };
    SecurePrefs::SetEncryptedString("Record", R"({"count": 2, "future": {"a": [1, 2]}})");
    auto loaded = SecurePrefs::LoadEncryptedObject<Open>("Record");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->count, 2);
    loaded->count = 3;
    SecurePrefs::SetEncryptedObject("Record", *loaded);
    // Parsed values are compared because the order of members and the spacing may change when the
    // record is written back.
    EXPECT_EQ(nlohmann::json::parse(SecurePrefs::LoadEncryptedString("Record", "")),
              nlohmann::json::parse(R"({"count": 3, "future": {"a": [1, 2]}})"));
}

TEST_F(SecurePrefsTest, DeleteRemovesOneEntryAndDeleteAllEverythingIncludingPlainEntries) {
    SecurePrefs::SetEncryptedInt("A", 1);
    SecurePrefs::SetEncryptedInt("B", 2);
    // Written straight to the store under a readable key, without the facade.
    store().SetString("LangSettingByUser", "ja");
    SecurePrefs::DeleteEncryptedKey("A");
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("A"));
    EXPECT_TRUE(SecurePrefs::HasEncryptedKey("B"));
    // Clears the whole store, not just the encrypted entries, so plain settings kept there are
    // lost as well.
    SecurePrefs::DeleteAll();
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("B"));
    EXPECT_FALSE(store().HasKey("LangSettingByUser"));
}

TEST_F(SecurePrefsTest, SetStaysInMemoryUntilSaved) {
    SecurePrefs::SetEncryptedInt("Level", 4);
    EXPECT_TRUE(store().HasUnflushedChanges());
    // Returns true once the pending change has been flushed to the file.
    EXPECT_TRUE(SecurePrefs::Save());
    EXPECT_FALSE(store().HasUnflushedChanges());
}

TEST_F(SecurePrefsTest, AnEntryTheStoreRefusesIsReportedToTheCaller) {
    // Already at the limit as plain text; padding and base64 add about a third more, so the stored
    // value is certain to exceed it.
    std::string huge(PreferenceStore::MaxEntrySize, 'x');
    EXPECT_FALSE(SecurePrefs::SaveEncryptedString("Huge", huge));
    // The refused write must leave no partial or empty entry behind.
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Huge"));
}
