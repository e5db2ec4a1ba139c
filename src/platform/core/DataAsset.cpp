/*
 * Does the JSON work for every record type without being a template. Callers pass an untyped
 * pointer and a function that knows the type; the file and text loads parse first, then meet in
 * LoadFieldsFromJson, and saving walks the same field declaration.
 */
#include "platform/core/DataAsset.h"

#include <nlohmann/json.hpp>

namespace platform::detail {

namespace {
// Fields() through the pointer the templates pass, as a struct FieldVisitor can load.
struct Erased {
    // Must point to the very type that `fields` was made for, because the cast back is unchecked.
    void* value;
    VisitFields fields;
    void Fields(FieldVisitor& v) { fields(value, v); }
};
}  // namespace

void LoadFieldsFromJson(const Json& j, const std::string& file, void* value, VisitFields fields) {
    SerialContext ctx{file};
    Erased record{value, fields};
    Resources::AsLoadError(file, [&] { FieldVisitor::LoadStruct(j, record, ctx, ""); });
}

void LoadFieldsFromFile(const std::string& path, void* value, VisitFields fields) {
    LoadFieldsFromJson(Resources::ReadJson(path), path, value, fields);
}

void LoadFieldsFromText(const std::string& text, const std::string& what, void* value, VisitFields fields) {
    LoadFieldsFromJson(Resources::ParseJson(text, what), what, value, fields);
}

std::string SaveFieldsToText(void* value, VisitFields fields) {
    SerialContext ctx{"record"};
    Erased record{value, fields};
    Json out;
    FieldVisitor::SaveStruct(record, ctx, out);
    return out.dump();
}

}  // namespace platform::detail
