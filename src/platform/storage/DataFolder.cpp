/*
 * Turns relative names into paths under one root folder and reads, writes, lists and deletes files
 * there. The root is looked up anew for every call: the calling thread's folder first, then the
 * process's, then the default, so changing it moves no files and affects later calls only. The
 * process's folder is shared and guarded by a mutex, while a thread's own needs no lock. Names
 * pass through Resolve before the disk is touched, except that List takes an empty name as the
 * root itself.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Marks the temporary files of WriteFileAtomically, so List can leave them out.
constexpr std::string_view TempMarker = ".tmp-";

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

// An empty path means none was chosen. Callers hold PathMutex for as long as they use the
// reference.
fs::path& ChosenPath() {
    static fs::path path;
    return path;
}

thread_local fs::path threadPath;

// An empty path stays empty, since that is how SetPath and SetThreadPath are told to reset. A
// relative one is fixed against the current working directory, so a later change of directory does
// not move the folder.
fs::path Absolute(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = folder.empty() ? fs::path() : fs::absolute(folder, ec);
    if (ec) absolute = folder;
    return absolute.lexically_normal();
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // No home at all (a bare service account): keep the data beside the working directory.
    return fs::current_path();
}

bool IsTempName(const std::string& name) {
    return !name.empty() && name[0] == '.' && name.find(TempMarker) != std::string::npos;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Writes all of `contents`, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part: if 4096 of 10000 bytes went out, the next round starts at
        // byte 4096 with 5904 left.
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The rename itself lives in the folder's entry list; syncing the folder makes it durable.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "pincut";
    return HomeFolder() / ".local" / "share" / "pincut";
}

fs::path DataFolder::Path() {
    if (!threadPath.empty()) return threadPath;
    {
        std::lock_guard lock(PathMutex());
        // The caller's copy is made while the lock is held, as SetPath may replace the path right
        // after.
        if (!ChosenPath().empty()) return ChosenPath();
    }
    return DefaultPath();
}

void DataFolder::SetPath(const fs::path& folder) {
    fs::path absolute = Absolute(folder);
    std::lock_guard lock(PathMutex());
    ChosenPath() = absolute;
}

void DataFolder::SetThreadPath(const fs::path& folder) { threadPath = Absolute(folder); }
bool DataFolder::HasThreadPath() { return !threadPath.empty(); }

std::optional<fs::path> DataFolder::Resolve(std::string_view name) {
    const char* problem = nullptr;
    fs::path relative(name);
    if (name.empty()) {
        problem = "the name is empty";
    } else if (name.find('\0') != std::string_view::npos) {
        // System calls take C strings and would stop at the NUL, so a different file would be
        // used.
        problem = "the name contains a NUL character";
    } else if (relative.has_root_path()) {
        problem = "absolute names are not allowed";
    } else if (std::any_of(relative.begin(), relative.end(),
                           [](const fs::path& part) { return part == ".."; })) {
        // Components are compared whole, so "a/../b" is refused although it stays inside, while
        // "a..b" passes.
        problem = "\"..\" would leave the data folder";
    } else if (relative.lexically_normal() == ".") {
        problem = "the name is the data folder itself";
    }
    if (problem) {
        Log::Errorf("Data folder: refused the file name \"{}\": {}", name, problem);
        return std::nullopt;
    }
    return Path() / relative.lexically_normal();
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(*path, ec)) return std::nullopt;
    if (fs::is_directory(*path, ec)) {
        Log::Errorf("Data folder: cannot read {}: it is a folder", path->string());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Errorf("Data folder: cannot open {}: {}", path->string(), ErrnoText(errno));
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file inserts nothing and sets the fail bit on contents, which is not tested, so the
    // caller gets an empty string rather than nothing.
    contents << in.rdbuf();
    if (in.bad()) {
        Log::Errorf("Data folder: reading {} failed", path->string());
        return std::nullopt;
    }
    return std::move(contents).str();
}

bool DataFolder::WriteFileAtomically(const fs::path& file, std::string_view contents) {
    std::error_code ec;
    // A bare file name has no parent; "." then keeps the temporary file in the same folder as its
    // target.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Errorf("Data folder: cannot create the folder {} for {}: {}", folder.string(), file.string(),
                    ec.message());
        return false;
    }

    // The temporary file shares the folder because rename cannot cross file systems. mkostemp
    // replaces the six X characters in place, so "save" gets something like ".save.tmp-a1B2c3",
    // created with access for its owner only.
    std::string temp =
        (folder / ("." + file.filename().string() + std::string(TempMarker) + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Errorf("Data folder: cannot write {}: {}", file.string(), ErrnoText(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Kept now because close and unlink below may change errno.
    int err = errno;
    // The descriptor is closed even after a failed write, but then the earlier error is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Errorf("Data folder: cannot write {}: {}", file.string(), ErrnoText(err));
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool DataFolder::WriteFile(std::string_view name, std::string_view contents) {
    auto path = Resolve(name);
    return path && WriteFileAtomically(*path, contents);
}

bool DataFolder::Exists(std::string_view name) {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool DataFolder::Delete(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    auto removed = fs::remove_all(*path, ec);
    if (ec) {
        Log::Errorf("Data folder: cannot delete {}: {}", path->string(), ec.message());
        return false;
    }
    return removed > 0;
}

bool DataFolder::CreateFolder(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Errorf("Data folder: cannot create the folder {}: {}", path->string(),
                    ec ? ec.message() : "a file of that name is in the way");
        return false;
    }
    return true;
}

std::vector<std::string> DataFolder::List(std::string_view folder) {
    std::optional<fs::path> path = folder.empty() ? std::optional(Path()) : Resolve(folder);
    std::vector<std::string> names;
    if (!path) return names;
    std::error_code ec;
    if (!fs::is_directory(*path, ec)) return names;
    // Stepping with increment(ec) ends the loop on an error where ++ would throw; the names read
    // until then are still returned.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsTempName(name)) names.push_back(std::move(name));
    }
    if (ec) Log::Errorf("Data folder: cannot list {}: {}", path->string(), ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
