/*
 * Keeps the working data in a map and converts it to two parallel lists only when saving or
 * loading. Changes go into the map and set the dirty flag; Save then writes the whole store
 * through the object storage, at once when AutoSave is on. Load runs the other way and rebuilds
 * the map from the lists.
 */
#include "sdk/storage/KeyValueStore.h"

#include "sdk/storage/KeyValueStoreRepository.h"
#include "sdk/storage/ObjectStorage.h"

namespace Mabble {

KeyValueStore::KeyValueStore(std::string key, ObjectStorage& storage) : key_(std::move(key)), storage_(&storage) {}

KeyValueStoreRepository& KeyValueStore::Repo() {
    // Each thread gets its own repository, so stores of the same name on two threads don't share
    // their contents in memory.
    static thread_local KeyValueStoreRepository repo(ObjectStorage::Default());
    return repo;
}

KeyValueStore& KeyValueStore::Get(std::string_view name) {
    return Repo().Get(name);
}

void KeyValueStore::SetText(std::string_view key, std::string text) {
    keyValues[std::string(key)] = std::move(text);
    isDirty = true;
    if (autoSave_) Save();
}

std::optional<bool> KeyValueStore::ParseBool(std::string_view text) {
    if (text == "True" || text == "true" || text == "TRUE") return true;
    if (text == "False" || text == "false" || text == "FALSE") return false;
    return std::nullopt;
}

std::string KeyValueStore::Describe(std::string_view key, const std::string& text, const char* type) const {
    return "KVS:" + key_ + ": the value of '" + std::string(key) + "' (\"" + text + "\") is not a " + type;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    try {
        // Get returns the type's own default for an absent key, so HasKey must be asked first for
        // defaultValue to be used.
        return HasKey(key) ? Get<int>(key) : defaultValue;
    } catch (const ParseError&) {
        return defaultValue;
    }
}
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    try {
        return HasKey(key) ? Get<float>(key) : defaultValue;
    } catch (const ParseError&) {
        return defaultValue;
    }
}
bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    try {
        return HasKey(key) ? Get<bool>(key) : defaultValue;
    } catch (const ParseError&) {
        return defaultValue;
    }
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = keyValues.find(std::string(key));
    return it == keyValues.end() ? std::string(defaultValue) : it->second;
}

bool KeyValueStore::Remove(std::string_view key) {
    auto it = keyValues.find(std::string(key));
    // Removing an absent key changes nothing, so the store is not marked dirty and no write
    // follows.
    if (it == keyValues.end()) return false;
    keyValues.erase(it);
    isDirty = true;
    if (autoSave_) Save();
    return true;
}

void KeyValueStore::RemoveAll() {
    platform::Log::Info("Remove all keys of KVS:" + key_);
    keyValues.clear();
    storage_->Remove(key_);
    // The stored object has just been removed, so nothing is left to write.
    isDirty = false;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> names;
    names.reserve(keyValues.size());
    for (const auto& [k, v] : keyValues) names.push_back(k);
    return names;
}

void KeyValueStore::SetMultiKeysScope(const std::function<void()>& action) {
    if (autoSave_) {
        // Turning AutoSave off keeps each change inside the action from saving: ten Set calls end
        // in one write.
        autoSave_ = false;
        try {
            if (action) action();
        } catch (...) {
            // Changes made before the exception stay in memory, dirty and unwritten, until a later
            // Save.
            autoSave_ = true;
            throw;
        }
        Save();
        autoSave_ = true;
        return;
    }
    // AutoSave is already off here, as in a nested scope, so it is left off; the changes are still
    // written once at the end.
    if (action) action();
    Save();
}

void KeyValueStore::Save() {
    if (!isDirty) return;
    keys.clear();
    values.clear();
    for (const auto& [k, v] : keyValues) {
        keys.push_back(k);
        values.push_back(v);
    }
    // The flag is cleared only on success, so after a failed write the next Save tries again.
    if (storage_->Save(key_, *this)) isDirty = false;
}

void KeyValueStore::Load() {
    if (isDirty) platform::Log::Warningf("KVS:{0} is marked dirty", key_);
    keys.clear();
    values.clear();
    keyValues.clear();
    isDirty = false;
    storage_->Overwrite(key_, *this);  // a missing file leaves the store empty
    // Entries are paired by position, so lists of unequal length cannot be matched. The map is
    // still empty when this throws.
    if (keys.size() != values.size())
        throw platform::LoadError(key_, "values", "has " + std::to_string(values.size()) + " entries for " +
                                                      std::to_string(keys.size()) + " keys");
    // If a key is listed twice, the later value wins.
    for (size_t i = 0; i < keys.size(); ++i) keyValues[keys[i]] = values[i];
}

}  // namespace Mabble
