#pragma once
// The file behind a binary asset (mesh, image) under the asset folder. Paths stay inside it.
#include <filesystem>
#include <string>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

namespace platform {

// Throws LoadError naming the path when it leaves the asset folder or the file is missing.
inline std::filesystem::path AssetFile(const std::string& path, const char* what) {
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/')
        throw LoadError(path, "", "asset paths are relative to the asset folder");
    if (!Resources::Exists(path)) throw LoadError(path, "", std::string(what) + " file not found");
    return Resources::FullPath(path);
}

}  // namespace platform
