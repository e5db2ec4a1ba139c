#pragma once
// The password of the encrypted object files. It comes from the build configuration
// (PINCUT_STORAGE_PASSWORD), never from the code, and must stay the same for the life of the game:
// every object file is encrypted with the key derived from it and its folder's name.
#include <string_view>

namespace Mabble::StorageSecret {

std::string_view Password();

}  // namespace Mabble::StorageSecret
