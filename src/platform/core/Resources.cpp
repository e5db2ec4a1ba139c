/*
 * Locates the asset folder, reads files under it as text or JSON, and reports faults as LoadError
 * with the file's name. JSON text passes the nesting check before the parser sees it. Loaded
 * assets are kept in one process-wide map, keyed by type name, a bar and the path, and guarded by
 * one mutex.
 */
#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {
namespace {
// An installed game keeps its data in <prefix>/share/pincut/assets beside <prefix>/bin/pincut: it
// is found from the executable, whatever folder the game was started from.
std::filesystem::path InstalledAssets() {
    std::error_code ec;
    // On Linux this link leads to the running executable. For /usr/bin/pincut, two steps up give
    // /usr, so /usr/share/pincut/assets is tried. An empty result sends RootPath on to its next
    // choice.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "pincut" / "assets";
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::filesystem::path& RootPath() {
    // Chosen once, on first use: a later change of the environment variable has no effect, while
    // SetRoot does.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("PINCUT_ASSETS")) return std::filesystem::path(env);
        if (auto installed = InstalledAssets(); !installed.empty()) return installed;
        // A developer build reads the source tree's folder.
        return std::filesystem::path(PINCUT_ASSET_DIR);
    }();
    return root;
}
}  // namespace

std::filesystem::path Resources::Root() { return RootPath(); }
void Resources::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
    // Cache keys hold relative paths, so assets from the old folder would otherwise be returned
    // for the new one.
    ClearCache();
}

std::filesystem::path Resources::FullPath(const std::string& path) { return RootPath() / path; }

namespace {
// Asset paths are ours, but keep them inside the asset folder all the same.
bool InsideTheAssetFolder(const std::string& path) {
    // Any ".." is refused, even within a name like "a..b". A leading slash is refused because
    // joining an absolute path to the root with `/` would drop the root.
    return path.find("..") == std::string::npos && (path.empty() || path[0] != '/');
}
}  // namespace

// An asset is a file inside the asset folder: "", a folder or a path outside names none.
bool Resources::Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && InsideTheAssetFolder(path) && std::filesystem::is_regular_file(FullPath(path), error);
}

std::string Resources::ReadText(const std::string& path) {
    if (!InsideTheAssetFolder(path)) throw LoadError(path, "", "asset paths are relative to the asset folder");
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) throw LoadError(path, "", "file not found");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Step over the escaped character, so \" does not end the string. Brackets inside
            // strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 128, the 128th open bracket passes and the 129th is refused.
            if (++depth > MaxNesting)
                return "nested deeper than " + std::to_string(MaxNesting) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

nlohmann::json Resources::ParseJson(std::string_view text, const std::string& file) {
    if (auto tooDeep = CheckNesting(text)) throw LoadError(file, "", *tooDeep);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file, "", std::string("syntax error: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number outside the range of a double, for one.
        throw LoadError(file, "", std::string("bad value: ") + e.what());
    }
}

nlohmann::json Resources::ReadJson(const std::string& path) { return ParseJson(ReadText(path), path); }

void Resources::RethrowAsLoadError(const std::string& file) {
    try {
        // Throws the exception being handled once more, so its type can be sorted here. With none
        // in flight, a bare throw ends the program.
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(file, "", std::string("bad value: ") + e.what());
    }
}

std::map<std::string, std::any>& Resources::Cache() {
    static std::map<std::string, std::any> cache;
    return cache;
}
std::recursive_mutex& Resources::Mutex() {
    // Recursive because Load holds it while T::LoadAsset runs, and that may load other assets on
    // the same thread.
    static std::recursive_mutex m;
    return m;
}

void Resources::ClearCache() {
    std::lock_guard lock(Mutex());
    Cache().clear();
}

void Resources::Forget(const std::string& path) {
    std::lock_guard lock(Mutex());
    // The bar makes the match cover the whole path: forgetting "b.json" leaves "ab.json" cached.
    std::string suffix = "|" + path;
    std::erase_if(Cache(), [&](const auto& entry) { return entry.first.ends_with(suffix); });
}

void Resources::LogLoadError(const LoadError& e) { Log::Error(std::string("load error: ") + e.what()); }

void Resources::LogUsingBuiltIn(const std::string& path) {
    Log::Warning(path + ": using the copy built into the game instead");
}

}  // namespace platform
