#pragma once
// One entry of the game's string table: the same text in the three languages the game speaks.
// The table is a data asset (strings/strings.json):
//   { "entries": [ { "key": "clear.pass", "English": "Level {0}\nPassed!", "Japanese": "...",
//                    "Chinese": "..." }, ... ] }
#include <map>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace Vornik {

struct LangSet {
    std::string English;
    std::string Japanese;
    std::string Chinese;
};

// The table of the asset at `path`, by key. Throws platform::LoadError naming the file and the
// entry on a missing file, a bad field, an empty key or a key given twice.
std::map<std::string, LangSet, std::less<>> LoadLangTable(const std::string& path);
// The same for a document already read; `path` names it in errors.
std::map<std::string, LangSet, std::less<>> LoadLangTable(const platform::Json& j, const std::string& path);

}  // namespace Vornik
