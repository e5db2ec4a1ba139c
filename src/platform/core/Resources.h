#pragma once
// The resource store: data assets by path relative to the asset folder, cached per engine.
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Asset.h"
#include "platform/core/LoadError.h"

namespace platform {

// The key at the root of a generated asset that names the script which wrote it; loaders pass it over.
inline constexpr const char* kGeneratedBy = "generatedBy";

class Resources {
public:
    // Folder the asset paths are relative to: the environment variable PINCUT_ASSETS when set, else
    // an installed game's data folder, else the build's PINCUT_ASSET_DIR; unless changed.
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path FullPath(const std::string& path);

    // Documents nested deeper than this are refused: every walk over a document is recursive.
    static constexpr int MaxNesting = 128;

    // Reads a JSON asset; throws LoadError naming the file on a syntax error, a number out of range,
    // nesting deeper than MaxNesting or a missing file.
    static nlohmann::json ReadJson(const std::string& path);
    // The same checks on a text from elsewhere; `file` names it in errors.
    static nlohmann::json ParseJson(std::string_view text, const std::string& file);
    // The copy of a settings or string table file compiled into the game (settings/*.json,
    // strings/strings.json), for when the file on disk is broken; nothing for other paths.
    static std::optional<std::string_view> BuiltInCopy(std::string_view path);
    // Why the text is nested too deep, or nothing.
    static std::optional<std::string> CheckNesting(std::string_view text);
    static std::string ReadText(const std::string& path);
    static bool Exists(const std::string& path);

    template <class T>
    static Asset<T> Load(const std::string& path) {
        auto& cache = Cache();
        std::lock_guard lock(Mutex());
        auto key = std::string(typeid(T).name()) + "|" + path;
        if (auto it = cache.find(key); it != cache.end())
            return Asset<T>(path, std::any_cast<std::shared_ptr<const T>>(it->second));
        std::shared_ptr<const T> value = AsLoadError(path, [&] { return T::LoadAsset(path); });
        cache[key] = value;
        return Asset<T>(path, value);
    }
    // Loads and logs a LoadError instead of throwing; empty asset on failure.
    template <class T>
    static Asset<T> TryLoad(const std::string& path) {
        try {
            return Load<T>(path);
        } catch (const LoadError& e) {
            LogLoadError(e);
            return {};
        }
    }
    // Runs `load`; a JSON-library exception out of it (a value read without checking its type first)
    // becomes a LoadError naming the file, like every other fault of the file.
    template <class F>
    static auto AsLoadError(const std::string& file, F&& load) {
        try {
            return load();
        } catch (...) {
            RethrowAsLoadError(file);
        }
    }
    // Inside a catch: rethrows a JSON-library exception as a LoadError naming `file`, any other as is.
    [[noreturn]] static void RethrowAsLoadError(const std::string& file);
    // `read(json, file)` of the file at `path`. When the file is broken, its error is logged and the
    // built-in copy is read instead (file "built-in <path>"); a path without one rethrows.
    template <class F>
    static auto ReadOrBuiltIn(const std::string& path, F&& read) {
        try {
            return AsLoadError(path, [&] { return read(ReadJson(path), path); });
        } catch (const LoadError& e) {
            auto copy = BuiltInCopy(path);
            if (!copy) throw;
            LogLoadError(e);
            LogUsingBuiltIn(path);
            std::string name = "built-in " + path;
            return AsLoadError(name, [&] { return read(ParseJson(*copy, name), name); });
        }
    }
    static void ClearCache();
    // Drops what the cache holds for one path, of every type (the file changed on disk).
    static void Forget(const std::string& path);
    static void LogLoadError(const LoadError& e);
    static void LogUsingBuiltIn(const std::string& path);

private:
    static std::map<std::string, std::any>& Cache();
    static std::recursive_mutex& Mutex();
};

}  // namespace platform
