/*
 * Turns the JSON string table into a map from key to texts: the fields are read into plain
 * structs, their presence is checked, then the keys are checked and the texts moved into the map.
 * The first bad entry ends the load with an exception, so a caller gets the whole table or none of
 * it.
 */
#include "ui/localisation/LangSet.h"

#include "platform/core/DataAsset.h"
#include "platform/core/Resources.h"

namespace Vornik {

namespace {

struct LangEntry {
    std::string key;
    std::string English;
    std::string Japanese;
    std::string Chinese;
    void Fields(platform::FieldVisitor& v) {
        v("key", key);
        v("English", English);
        v("Japanese", Japanese);
        v("Chinese", Chinese);
    }
};

struct LangTableAsset {
    std::vector<LangEntry> entries;
    void Fields(platform::FieldVisitor& v) { v("entries", entries); }
};

}  // namespace

std::map<std::string, LangSet, std::less<>> LoadLangTable(const std::string& path) {
    return LoadLangTable(platform::Resources::ReadJson(path), path);
}

std::map<std::string, LangSet, std::less<>> LoadLangTable(const platform::Json& j, const std::string& path) {
    platform::SerialContext ctx;
    ctx.file = path;
    LangTableAsset table;
    // Presence is checked afterwards on the JSON itself, because in the struct a missing text and
    // an empty one look the same.
    platform::FieldVisitor::LoadStruct(j, table, ctx, "");
    // A text left out would show as nothing on screen: every entry names all three.
    for (size_t i = 0; i < table.entries.size(); ++i)
        for (const char* field : {"key", "English", "Japanese", "Chinese"})
            if (!j["entries"][i].contains(field))
                throw platform::LoadError(path, "entries[" + std::to_string(i) + "]." + field, "missing");
    // The transparent std::less<> lets Loc search with a string_view without building a string.
    std::map<std::string, LangSet, std::less<>> out;
    for (size_t i = 0; i < table.entries.size(); ++i) {
        LangEntry& e = table.entries[i];
        std::string where = "entries[" + std::to_string(i) + "].key";
        if (e.key.empty()) throw platform::LoadError(path, where, "empty key");
        // Checked before emplace, which would silently keep the first entry and drop the second.
        if (out.contains(e.key)) throw platform::LoadError(path, where, "key '" + e.key + "' is given twice");
        out.emplace(e.key, LangSet{std::move(e.English), std::move(e.Japanese), std::move(e.Chinese)});
    }
    return out;
}

}  // namespace Vornik
