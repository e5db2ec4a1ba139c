/*
 * Maps each key to one file in a folder and moves text between memory and that file, encrypting on
 * the way out and decrypting on the way in. The operations on a single key first go through
 * GetPath, which refuses unusable keys and makes the folder before the disk is touched. LoadText
 * tells "no file" (an empty result) from "a file that cannot be used" (a LoadError), while
 * SaveText reports trouble by returning false. After such an error a caller can use MoveAside to
 * keep the bad file before it saves the key again.
 */
#include "sdk/storage/ObjectStorage.h"

#include <system_error>

#include "platform/storage/DataFolder.h"
#include "sdk/storage/LocalDateTime.h"
#include "sdk/storage/StorageSecret.h"

namespace Mabble {

namespace {
// Keeps a key inside the folder: with a separator or ".." the joined path could lead elsewhere,
// and a NUL would cut the name short in the C file calls. "a.b" passes, "a/b" does not.
bool IsPlainFileName(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    for (char c : key)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// An empty file gives an empty string; nothing is returned only when the file is not a regular
// one, cannot be opened or fails while being read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike, so the stream is asked before
    // it is closed; otherwise a half-read file would pass for a whole one.
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}
}  // namespace

// enc_ takes dir_ as its salt, so dir_ must stay declared before enc_ in the class: members are
// initialised in declaration order. The data path is only pointed to and must outlive this object.
ObjectStorage::ObjectStorage(std::string dir, const DataPath* dataPath)
    : dir_(std::move(dir)),
      dataPath_(dataPath ? dataPath : &PersistentDataPath::Instance()),
      enc_(StorageSecret::Password(), dir_) {}

ObjectStorage& ObjectStorage::Default() {
    // One per thread: each engine thread keeps its own.
    static thread_local ObjectStorage storage{std::string(DefaultDirName)};
    return storage;
}

std::filesystem::path ObjectStorage::Folder() const {
    return dataPath_->Path() / dir_;
}

void ObjectStorage::InitDir() {
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (ec) platform::Log::Errorf("ObjectStorage: cannot create the folder {} ({})", Folder().string(), ec.message());
    // Set even after a failure; GetPath also looks for the folder itself, so its next call tries
    // again.
    isInitDir_ = true;
}

std::optional<std::filesystem::path> ObjectStorage::GetPath(std::string_view key) {
    if (!IsPlainFileName(key)) {
        platform::Log::Errorf("ObjectStorage: '{}' is not a plain file name and is not stored", key);
        return std::nullopt;
    }
    std::error_code ec;
    // The flag alone is not enough, since the folder may have been deleted while the game runs.
    if (!isInitDir_ || !std::filesystem::is_directory(Folder(), ec)) InitDir();
    return Folder() / std::string(key);
}

std::string ObjectStorage::FileLabel(std::string_view key) const {
    return (std::filesystem::path(dir_) / std::string(key)).string();
}

bool ObjectStorage::SaveText(std::string_view key, std::string_view json) {
    auto file = GetPath(key);
    if (!file) return false;
    std::string contents = encryptData_ ? enc_.EncryptString(json) : std::string(json);
    // An empty result counts as a failed encryption. Stopping here leaves the previous file
    // untouched.
    if (encryptData_ && contents.empty()) {
        platform::Log::Errorf("ObjectStorage: {} could not be encrypted and was not written", FileLabel(key));
        return false;
    }
    return platform::DataFolder::WriteFileAtomically(*file, contents);
}

std::optional<std::string> ObjectStorage::LoadText(std::string_view key) {
    auto file = GetPath(key);
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(*file, ec)) {
        platform::Log::Infof("Key:{0} not found", key);
        return std::nullopt;
    }
    auto raw = ReadWholeFile(*file);
    if (!raw) throw platform::LoadError(FileLabel(key), "", "cannot be read");
    // The setting must match the one the file was written with, as nothing in the file is checked
    // to tell plain text from encrypted.
    if (!encryptData_) return raw;
    auto text = enc_.DecryptString(*raw);
    if (!text) throw platform::LoadError(FileLabel(key), "", "does not decrypt (damaged or edited)");
    return text;
}

bool ObjectStorage::Remove(std::string_view key) {
    auto file = GetPath(key);
    if (!file) return false;
    std::error_code ec;
    // False also when there was no file to remove.
    return std::filesystem::remove(*file, ec);
}

bool ObjectStorage::RemoveAll() {
    std::error_code ec;
    std::filesystem::path folder = Folder();
    if (!std::filesystem::is_directory(folder, ec)) return false;
    platform::Log::Info("Remove all object in " + folder.string());
    std::filesystem::remove_all(folder, ec);
    if (ec) platform::Log::Errorf("ObjectStorage: cannot empty {} ({})", folder.string(), ec.message());
    // Remade even after a partial failure, so later writes find a folder; the result still tells
    // only whether the removal worked, as InitDir keeps its own error code.
    InitDir();
    return !ec;
}

std::optional<std::string> ObjectStorage::MoveAside(std::string_view key, const std::string& why) {
    auto file = GetPath(key);
    if (!file) return std::nullopt;
    std::string stamp = LocalDateTime::Now().ToText();
    // Colons are not allowed in Windows file names: "2024-05-01 10:20:30" becomes
    // "2024-05-01-10-20-30".
    for (char& c : stamp)
        if (c == ' ' || c == ':') c = '-';
    std::string backup = std::string(key) + ".damaged-" + stamp;
    std::error_code ec;
    std::filesystem::rename(*file, file->parent_path() / backup, ec);
    if (ec) {
        platform::Log::Errorf("ObjectStorage: {} cannot be read ({}) and cannot be moved aside ({})", FileLabel(key),
                              why, ec.message());
        return std::nullopt;
    }
    platform::Log::Errorf("ObjectStorage: {} cannot be read ({}); kept as {}", FileLabel(key), why, backup);
    return backup;
}

}  // namespace Mabble
