#pragma once
// Hands out one KeyValueStore per name over one object storage, so every part of the game that asks
// for a store by name works on the same one.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Mabble {

class KeyValueStore;
class ObjectStorage;

class KeyValueStoreRepository {
  public:
    explicit KeyValueStoreRepository(ObjectStorage& storage) : objectStorage(&storage) {}
    ~KeyValueStoreRepository();

    // The cached store, or a new one with AutoSave on, loaded from its file. A file that cannot be
    // read is moved aside (kept) and the store starts empty.
    KeyValueStore& Get(std::string_view name);
    // Forgets the cached stores (tests, a new data folder).
    void Clear();

  private:
    ObjectStorage* objectStorage;
    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> cache;
};

}  // namespace Mabble
