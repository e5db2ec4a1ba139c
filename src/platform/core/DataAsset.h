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

// A T from a document already read; `file` names it in errors.
template <class T>
std::shared_ptr<T> LoadFieldsJson(const Json& j, const std::string& file) {
    SerialContext ctx{file};
    auto value = std::make_shared<T>();
    Resources::AsLoadError(file, [&] { FieldVisitor::LoadStruct(j, *value, ctx, ""); });
    return value;
}

template <class T>
std::shared_ptr<T> LoadFieldsAsset(const std::string& path) {
    return LoadFieldsJson<T>(Resources::ReadJson(path), path);
}

// A plain record to and from JSON text by field name. FromJsonRecord throws LoadError.
template <class T>
std::string ToJsonRecord(T& value) {
    SerialContext ctx{"record"};
    return FieldVisitor::SaveStruct(value, ctx).dump();
}
template <class T>
void FromJsonRecord(const std::string& text, T& value, const std::string& what = "record") {
    Json j = Resources::ParseJson(text, what);
    SerialContext ctx{what};
    Resources::AsLoadError(what, [&] { FieldVisitor::LoadStruct(j, value, ctx, ""); });
}

}  // namespace platform
