/*
 * Gives a test a temporary data folder of its own and moves the preference store and user data
 * manager over to it, then undoes this and deletes the folder. The bytes on disk can be read back
 * as one string.
 */
#include "support/PrefsFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/services/AnalyticsEventLog.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/UserDataManager.h"

namespace fs = std::filesystem;

ScopedDataFolder::ScopedDataFolder() {
    std::string pattern = (fs::path(::testing::TempDir()) / "pincut-prefs-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern, which then holds the real folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dir_ = pattern;
    platform::DataFolder::SetPath(dir_);
    platform::PreferenceStore::Current();  // moves the store to the new folder now
    Mabble::UserDataManager::ReleaseInstance();
}

ScopedDataFolder::~ScopedDataFolder() {
    // The manager goes and the store is flushed while the folder is still current; only then is
    // the path reset and the folder removed.
    Mabble::UserDataManager::ReleaseInstance();
    platform::PreferenceStore::Current().Flush();
    platform::DataFolder::SetPath({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string ScopedDataFolder::StoreBytesOnDisk() const {
    platform::PreferenceStore::Current().Flush();
    std::string bytes;
    for (auto it = fs::recursive_directory_iterator(dir_); it != fs::recursive_directory_iterator(); ++it) {
        const auto& entry = *it;
        // The analytics event log is no store: it is a plain record of what the services were sent.
        if (entry.is_directory() && entry.path().filename() == platform::AnalyticsEventLog::Folder) {
            // Without this, continue would skip the entry itself but still descend into the
            // folder.
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}
