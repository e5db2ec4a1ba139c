/*
 * Turns typed values into text, encrypts both the key and the text, and keeps the pair as a string
 * entry in the preference store. The typed setters and getters funnel into SetEncryptedString and
 * LoadEncryptedString. An entry is found by encrypting its logical key again, so the cipher must
 * give the same output for the same key each time. An entry that does not decrypt goes through
 * MoveAside, and the reader gets the default.
 */
#include "sdk/storage/SecurePrefs.h"

#include <charconv>
#include <system_error>

#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/LocalDateTime.h"
#include "sdk/storage/PreferenceSecret.h"

namespace Mabble {

namespace {
platform::PreferenceStore& Store() {
    return platform::PreferenceStore::Current();
}
}  // namespace

const Enc& SecurePrefs::enc() {
    // A function-local static is built once, even when several threads make the first call
    // together.
    static const Enc shared(PreferenceSecret::Password(), PreferenceSecret::Salt());
    return shared;
}

std::string SecurePrefs::IntText(int value) {
    return std::to_string(value);
}

// to_chars writes the shortest text that reads back as the same float, so 0.1f is stored as "0.1".
// It adds no terminator, hence the string made from the two pointers.
std::string SecurePrefs::FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// from_chars does not accept a leading plus, so it is dropped first. The end check demands that
// the whole text is used: "+12" gives 12, while "12a", an empty text and a number too large for
// int give nothing.
std::optional<int> SecurePrefs::ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> SecurePrefs::ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both texts are encrypted before the store is touched, so a failure leaves the existing entry as
// it was.
bool SecurePrefs::SetEncryptedString(std::string_view key, std::string_view value) {
    std::string storeKey = enc().EncryptString(key);
    std::string storeValue = enc().EncryptString(value);
    if (storeKey.empty() || storeValue.empty()) {
        platform::Log::Errorf("SecurePrefs: the entry '{}' could not be encrypted and was not written", key);
        return false;
    }
    return Store().SetString(storeKey, storeValue);
}

bool SecurePrefs::SetEncryptedInt(std::string_view key, int value) {
    return SetEncryptedString(key, IntText(value));
}

bool SecurePrefs::SetEncryptedFloat(std::string_view key, float value) {
    return SetEncryptedString(key, FloatText(value));
}

bool SecurePrefs::SetEncryptedBool(std::string_view key, bool value) {
    return SetEncryptedString(key, value ? TrueString : FalseString);
}

bool SecurePrefs::Save() {
    return Store().Flush();
}

bool SecurePrefs::SaveEncryptedInt(std::string_view key, int value) {
    bool stored = SetEncryptedInt(key, value);
    // Save stands on the left of && so that the flush runs even when this entry was refused; other
    // changes waiting in the store still reach the disk.
    return Save() && stored;
}

bool SecurePrefs::SaveEncryptedFloat(std::string_view key, float value) {
    bool stored = SetEncryptedFloat(key, value);
    return Save() && stored;
}

bool SecurePrefs::SaveEncryptedBool(std::string_view key, bool value) {
    bool stored = SetEncryptedBool(key, value);
    return Save() && stored;
}

bool SecurePrefs::SaveEncryptedString(std::string_view key, std::string_view value) {
    bool stored = SetEncryptedString(key, value);
    return Save() && stored;
}

std::string SecurePrefs::LoadEncryptedString(std::string_view key, std::string_view defaultValue) {
    std::string stored = Store().GetString(enc().EncryptString(key), "");
    // An absent entry and one with empty stored text look the same here. An entry that decrypts to
    // an empty text is returned as empty, not as the default.
    if (stored.empty()) return std::string(defaultValue);
    auto text = enc().DecryptString(stored);
    if (!text) {
        MoveAside(key, "it cannot be decrypted (edited or damaged)");
        return std::string(defaultValue);
    }
    return *text;
}

std::string SecurePrefs::BackupKeyPrefix(std::string_view key) {
    return std::string(key) + ".damaged-";
}

void SecurePrefs::MoveAside(std::string_view key, const std::string& why) {
    platform::PreferenceStore& store = Store();
    std::string storeKey = enc().EncryptString(key);
    std::string base = BackupKeyPrefix(key) + LocalDateTime::Now().ToText();
    std::string backup = base;
    // The stamp is only exact to the second, so a second backup of the same key within it gets
    // "-2" at the end, the next "-3".
    for (int n = 2; HasEncryptedKey(backup); ++n) backup = base + "-" + std::to_string(n);
    std::string backupKey = enc().EncryptString(backup);
    // Never the stored text itself in the log: only which entries are affected.
    platform::Log::Errorf("SecurePrefs: the entry '{}' cannot be read ({}); kept it as '{}' and used the default",
                          key, why, backup);
    // The stored text is copied still encrypted, and the entry is deleted only once the copy is
    // accepted; the other order could lose it.
    if (backupKey.empty() || !store.SetString(backupKey, store.GetString(storeKey))) {
        platform::Log::Errorf("SecurePrefs: the entry '{}' could not be kept aside; it stays as it is", key);
        return;
    }
    store.DeleteKey(storeKey);
    store.Flush();
}

int SecurePrefs::LoadEncryptedInt(std::string_view key, int defaultValue) {
    // The default is used twice: as text for a missing or unreadable entry, and through value_or
    // for text that is not a number. Such an entry, say "abc", stays in place and is not moved
    // aside.
    return ParseInt(LoadEncryptedString(key, IntText(defaultValue))).value_or(defaultValue);
}

float SecurePrefs::LoadEncryptedFloat(std::string_view key, float defaultValue) {
    return ParseFloat(LoadEncryptedString(key, FloatText(defaultValue))).value_or(defaultValue);
}

bool SecurePrefs::LoadEncryptedBool(std::string_view key, bool defaultValue) {
    std::string text = LoadEncryptedString(key, defaultValue ? TrueString : FalseString);
    // An entry that decrypts to an empty text arrives here as empty; without this line it would
    // read as false even when the default is true.
    if (text.empty()) return defaultValue;
    return text == TrueString;
}

// Writes the default when the entry is missing or is not a number, so later reads find a valid
// one. The value is returned whether or not the save worked.
int SecurePrefs::LoadAndSaveEncryptedInt(std::string_view key, int defaultValue) {
    int value = LoadEncryptedInt(key, defaultValue);
    SaveEncryptedInt(key, value);
    return value;
}

float SecurePrefs::LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue) {
    float value = LoadEncryptedFloat(key, defaultValue);
    SaveEncryptedFloat(key, value);
    return value;
}

bool SecurePrefs::LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue) {
    bool value = LoadEncryptedBool(key, defaultValue);
    SaveEncryptedBool(key, value);
    return value;
}

std::string SecurePrefs::LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue) {
    std::string value = LoadEncryptedString(key, defaultValue);
    if (!value.empty()) SaveEncryptedString(key, value);
    return value;
}

void SecurePrefs::DeleteEncryptedKey(std::string_view key) {
    Store().DeleteKey(enc().EncryptString(key));
}

// Does not decrypt the value, so a damaged entry still counts as present until a read moves it
// aside.
bool SecurePrefs::HasEncryptedKey(std::string_view key) {
    return Store().HasKey(enc().EncryptString(key));
}

void SecurePrefs::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace Mabble
