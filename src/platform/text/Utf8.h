#pragma once
// UTF-8 to code points and back. Malformed bytes decode as U+FFFD so a bad string still shows.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace platform
