#pragma once
// Data assets and plain JSON records built on the field declarations.
//
//   struct LevelTable { std::vector<LevelInfo> levels; void Fields(FieldVisitor& v) { v("levels", levels); }
//       static std::shared_ptr<LevelTable> LoadAsset(const std::string& p) { return LoadFieldsAsset<LevelTable>(p); } };
#include <memory>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Resources.h"

namespace platform {

template <class T>
std::shared_ptr<T> LoadFieldsAsset(const std::string& path) {
    Json j = Resources::ReadJson(path);
    SerialContext ctx{path};
    auto value = std::make_shared<T>();
    FieldVisitor::LoadStruct(j, *value, ctx, "");
    return value;
}

// A plain record to and from JSON text by field name. FromJsonRecord throws LoadError.
template <class T>
std::string ToJsonRecord(T& value) {
    SerialContext ctx{"record"};
    return FieldVisitor::SaveStruct(value, ctx).dump();
}
template <class T>
void FromJsonRecord(const std::string& text, T& value, const std::string& what = "record") {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw LoadError(what, "", "not valid JSON");
    SerialContext ctx{what};
    FieldVisitor::LoadStruct(j, value, ctx, "");
}

}  // namespace platform
