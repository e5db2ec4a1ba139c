#pragma once
// The encrypted facade over the engine's preference store. Every entry is a string entry whose key
// and value are both Enc-encrypted Base64, so the store file shows neither which entry holds what
// nor its value. Keys passed here are the readable, logical keys.
//
// Set... writes into the store's memory; Save... also flushes to disk.
//
// An entry that is there but cannot be read back (not Base64, wrong length or padding, not UTF-8:
// the file was edited or damaged; or a record whose JSON does not parse as the asked type) is moved
// aside before anything can overwrite it: its stored text is kept as it was under the backup key
// "<key>.damaged-<local time>", the entry itself is removed, both in one flush, and an error names
// the two keys. The read then gives the default, and whatever the caller writes next loses nothing.
// It never stops the game.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DataAsset.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "sdk/storage/Enc.h"

namespace Mabble {

class SecurePrefs {
  public:
    static constexpr std::string_view TrueString = "1";
    static constexpr std::string_view FalseString = "0";

    // The shared cipher, built from the configured preference password and salt on first use.
    static const Enc& enc();

    // False when the store refused the entry (too large); the refusal is logged by the store.
    static bool SetEncryptedInt(std::string_view key, int value);
    static bool SetEncryptedFloat(std::string_view key, float value);
    static bool SetEncryptedBool(std::string_view key, bool value);
    static bool SetEncryptedString(std::string_view key, std::string_view value);
    template <class T>
    static bool SetEncryptedObject(std::string_view key, T& value) {
        return SetEncryptedString(key, platform::ToJsonRecord(value));
    }

    // The matching Set..., then a flush. False when either failed.
    static bool SaveEncryptedInt(std::string_view key, int value);
    static bool SaveEncryptedFloat(std::string_view key, float value);
    static bool SaveEncryptedBool(std::string_view key, bool value);
    static bool SaveEncryptedString(std::string_view key, std::string_view value);
    template <class T>
    static bool SaveEncryptedObject(std::string_view key, T& value) {
        bool stored = SetEncryptedObject(key, value);
        return Save() && stored;
    }
    static bool Save();

    // The default when the entry is absent, empty, unreadable or (numbers) not a number.
    static int LoadEncryptedInt(std::string_view key, int defaultValue);
    static float LoadEncryptedFloat(std::string_view key, float defaultValue);
    // "1" is true, any other non-empty text false.
    static bool LoadEncryptedBool(std::string_view key, bool defaultValue);
    static std::string LoadEncryptedString(std::string_view key, std::string_view defaultValue);
    // A new T read from the entry's JSON; nothing when absent, empty, unreadable or not a T.
    template <class T>
    static std::unique_ptr<T> LoadEncryptedObject(std::string_view key) {
        std::string text = LoadEncryptedString(key, "");
        if (text.empty()) return nullptr;
        auto value = std::make_unique<T>();
        try {
            platform::FromJsonRecord(text, *value, "preference '" + std::string(key) + "'");
        } catch (const platform::LoadError& e) {
            // The place in the record, not the error's text: that may quote the record.
            MoveAside(key, "it does not hold a valid record, at " + (e.path().empty() ? "<root>" : e.path()));
            return nullptr;
        }
        return value;
    }

    // Load..., then Save... of the result under the same key.
    static int LoadAndSaveEncryptedInt(std::string_view key, int defaultValue);
    static float LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue);
    static bool LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue);
    // Saves only a non-empty result.
    static std::string LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue);

    // Not flushed.
    static void DeleteEncryptedKey(std::string_view key);
    static bool HasEncryptedKey(std::string_view key);
    // Clears the whole store, plain entries of other code included.
    static void DeleteAll();

    // Text forms of the numbers, independent of the locale.
    static std::string IntText(int value);
    static std::string FloatText(float value);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    // The logical key the entry of `key` is moved to when it cannot be read, at that moment.
    static std::string BackupKeyPrefix(std::string_view key);

  private:
    // Keeps the entry's stored text under a new backup key, removes the entry and flushes; `why`
    // goes into the error line (never the stored text).
    static void MoveAside(std::string_view key, const std::string& why);
};

}  // namespace Mabble
