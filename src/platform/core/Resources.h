#pragma once
// The resource store: data assets by path relative to the asset folder, cached per engine.
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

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

    // Reads a JSON asset; throws LoadError naming the file on a syntax error or a missing file.
    static nlohmann::json ReadJson(const std::string& path);
    static std::string ReadText(const std::string& path);
    static bool Exists(const std::string& path);

    template <class T>
    static Asset<T> Load(const std::string& path) {
        auto& cache = Cache();
        std::lock_guard lock(Mutex());
        auto key = std::string(typeid(T).name()) + "|" + path;
        if (auto it = cache.find(key); it != cache.end())
            return Asset<T>(path, std::any_cast<std::shared_ptr<const T>>(it->second));
        std::shared_ptr<const T> value = T::LoadAsset(path);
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
    static void ClearCache();
    static void LogLoadError(const LoadError& e);

private:
    static std::map<std::string, std::any>& Cache();
    static std::recursive_mutex& Mutex();
};

}  // namespace platform
