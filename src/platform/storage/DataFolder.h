#pragma once
// The player's persistent data folder, where the preference store and the object files live.
// Names passed to the file operations are relative to the folder, with '/' between sub-folders; a
// name that is absolute or contains a ".." component is refused, so no caller can reach outside.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataFolder {
  public:
    // The folder in use: the one given to SetPath, else DefaultPath(). It is created when first
    // written to, not by asking for it.
    static std::filesystem::path Path();
    // Points the data folder elsewhere (the --data-dir flag, tests); an empty path restores the default.
    static void SetPath(const std::filesystem::path& folder);
    // Gives the calling thread a data folder of its own, which Path() then returns on that thread
    // alone (the solver plays its games side by side in one process, each with its own folder and
    // preference store); an empty path returns the thread to the process's folder.
    static void SetThreadPath(const std::filesystem::path& folder);
    static bool HasThreadPath();
    // $XDG_DATA_HOME/pincut, or ~/.local/share/pincut when that is unset or not absolute.
    static std::filesystem::path DefaultPath();

    // The full path of `name`, or nothing (and an error naming it is logged) when the name is empty,
    // absolute, the folder itself, or contains a ".." component or a NUL character.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);

    // The whole file, or nothing when it does not exist or cannot be read (the latter is logged).
    static std::optional<std::string> ReadFile(std::string_view name);
    // Replaces the file atomically: the contents go to a temporary file beside it, are synced to
    // disk and then renamed over the old file, so a crash leaves either the old or the new contents.
    // Missing sub-folders are created. False (and logged) on failure.
    static bool WriteFile(std::string_view name, std::string_view contents);
    static bool Exists(std::string_view name);
    // Deletes a file, or a sub-folder with everything in it. False when nothing was there or on failure.
    static bool Delete(std::string_view name);
    // Creates a sub-folder (and its parents). True when it exists afterwards.
    static bool CreateFolder(std::string_view name);
    // Names of the files and folders directly inside a sub-folder (the data folder itself for an empty
    // name), sorted; temporary files of unfinished writes are left out.
    static std::vector<std::string> List(std::string_view folder = {});

    // The atomic write behind WriteFile, for any path (the preference store's own files, tests).
    static bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);
};

}  // namespace platform
