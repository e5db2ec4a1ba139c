/*
 * Looks a store up by name and, on a miss, creates, loads and caches it.
 */
#include "sdk/storage/KeyValueStoreRepository.h"

#include "platform/core/LoadError.h"
#include "sdk/storage/KeyValueStore.h"
#include "sdk/storage/ObjectStorage.h"

namespace Mabble {

// Defined here because destroying the cached stores needs the complete KeyValueStore type.
KeyValueStoreRepository::~KeyValueStoreRepository() = default;

KeyValueStore& KeyValueStoreRepository::Get(std::string_view name) {
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    auto store = std::make_unique<KeyValueStore>(std::string(name), *objectStorage);
    try {
        store->Load();
    } catch (const platform::LoadError& e) {
        // Keep the unreadable file for recovery instead of overwriting it with the next change.
        objectStorage->MoveAside(name, e.what());
        // A fresh store drops whatever the failed load left behind.
        store = std::make_unique<KeyValueStore>(std::string(name), *objectStorage);
    }
    KeyValueStore& ref = *store;
    cache.emplace(std::string(name), std::move(store));
    return ref;
}

void KeyValueStoreRepository::Clear() {
    // References handed out by Get dangle after this, and unsaved changes are lost.
    cache.clear();
}

}  // namespace Mabble
