#pragma once
// Larger records as files, one per key, in a folder of the data folder ("ObjectStorage" by default):
// the JSON text of the object, encrypted (Base64 of AES-256-CBC, the folder's name as salt) unless
// EncryptData is off. A write replaces the file atomically, so a crash leaves the old or the new
// object, never a mix.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DataAsset.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "sdk/storage/DataPath.h"
#include "sdk/storage/Enc.h"

namespace Mabble {

class ObjectStorage {
  public:
    static constexpr std::string_view DefaultDirName = "ObjectStorage";

    // `dataPath` null: the persistent data folder.
    explicit ObjectStorage(std::string dir, const DataPath* dataPath = nullptr);
    // The storage in the persistent data folder's "ObjectStorage".
    static ObjectStorage& Default();

    bool EncryptData() const { return encryptData_; }
    void SetEncryptData(bool encrypt) { encryptData_ = encrypt; }
    const std::string& Dir() const { return dir_; }
    const DataPath& GetDataPath() const { return *dataPath_; }

    // The file of `key`; the folder is made on the first call in the process. Nothing (and an error)
    // for a key that is not a plain file name: empty, ".", "..", or with a separator or NUL in it.
    std::optional<std::filesystem::path> GetPath(std::string_view key);

    template <class T>
    bool Save(std::string_view key, T& obj) {
        return SaveText(key, platform::ToJsonRecord(obj));
    }
    // A new T from the file; nothing when there is none (logged as "Key:<key> not found"). A file
    // that does not decrypt or parse throws a LoadError naming the file.
    template <class T>
    std::unique_ptr<T> Load(std::string_view key) {
        auto text = LoadText(key);
        if (!text) return nullptr;
        auto obj = std::make_unique<T>();
        platform::FromJsonRecord(*text, *obj, FileLabel(key));
        return obj;
    }
    // Fills an existing object from the file; false (and the same log line) when there is none.
    template <class T>
    bool Overwrite(std::string_view key, T& obj) {
        auto text = LoadText(key);
        if (!text) return false;
        platform::FromJsonRecord(*text, obj, FileLabel(key));
        return true;
    }
    bool Remove(std::string_view key);
    // Empties the folder but keeps it.
    bool RemoveAll();

    // The same, keyed by the full type name (T::StorageName, e.g. "Mabble::StageScores").
    template <class T>
    bool Save(T& obj) {
        return Save(T::StorageName, obj);
    }
    template <class T>
    std::unique_ptr<T> Load() {
        return Load<T>(T::StorageName);
    }
    template <class T>
    bool Overwrite(T& obj) {
        return Overwrite(T::StorageName, obj);
    }
    template <class T>
    bool Remove() {
        return Remove(T::StorageName);
    }

    // Moves a file that could not be read to "<key>.damaged-<local time>" beside it, so the next
    // write does not destroy what may still be recovered; logged as an error. The backup's name.
    std::optional<std::string> MoveAside(std::string_view key, const std::string& why);

    // The stored text of `key` decrypted; nothing when there is no file. Throws LoadError when the
    // file cannot be read or decrypted.
    std::optional<std::string> LoadText(std::string_view key);
    bool SaveText(std::string_view key, std::string_view json);

  private:
    std::string FileLabel(std::string_view key) const;
    std::filesystem::path Folder() const;
    void InitDir();

    std::string dir_;
    const DataPath* dataPath_;
    bool encryptData_ = true;
    Enc enc_;
    bool isInitDir_ = false;
};

}  // namespace Mabble
