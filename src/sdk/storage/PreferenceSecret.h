#pragma once
// The password and salt of the encrypted preferences. They come from the build configuration
// (PINCUT_PREFS_PASSWORD and PINCUT_PREFS_SALT), never from the code, and must stay the same for the
// life of the game: every stored entry is encrypted with the key derived from them.
#include <string_view>

namespace Mabble::PreferenceSecret {

std::string_view Password();
std::string_view Salt();

}  // namespace Mabble::PreferenceSecret
