#pragma once
// Data assets and plain JSON records built on the field declarations.
//
//   struct LevelTable {
//       std::vector<LevelInfo> levels;
//       void Fields(FieldVisitor& v) { v("levels", levels); }
//       static std::shared_ptr<LevelTable> LoadAsset(const std::string& p) {
//           return LoadFieldsAsset<LevelTable>(p);
//       }
//   };
#include <memory>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Resources.h"

namespace platform {

namespace detail {
// The loads and saves below do their JSON work in one place; a record type reaches it through
// its Fields().
using VisitFields = void (*)(void* value, FieldVisitor& v);
template <class T>
void VisitFieldsOf(void* value, FieldVisitor& v) {
    static_cast<T*>(value)->Fields(v);
}
void LoadFieldsFromJson(const Json& j, const std::string& file, void* value, VisitFields fields);
void LoadFieldsFromFile(const std::string& path, void* value, VisitFields fields);
void LoadFieldsFromText(const std::string& text, const std::string& what, void* value, VisitFields fields);
std::string SaveFieldsToText(void* value, VisitFields fields);
}  // namespace detail

// A T from a document already read; `file` names it in errors.
template <class T>
std::shared_ptr<T> LoadFieldsJson(const Json& j, const std::string& file) {
    auto value = std::make_shared<T>();
    detail::LoadFieldsFromJson(j, file, value.get(), &detail::VisitFieldsOf<T>);
    return value;
}

template <class T>
std::shared_ptr<T> LoadFieldsAsset(const std::string& path) {
    auto value = std::make_shared<T>();
    detail::LoadFieldsFromFile(path, value.get(), &detail::VisitFieldsOf<T>);
    return value;
}

// A plain record to and from JSON text by field name. FromJsonRecord throws LoadError.
template <class T>
std::string ToJsonRecord(T& value) {
    return detail::SaveFieldsToText(&value, &detail::VisitFieldsOf<T>);
}
template <class T>
void FromJsonRecord(const std::string& text, T& value, const std::string& what = "record") {
    detail::LoadFieldsFromText(text, what, &value, &detail::VisitFieldsOf<T>);
}

}  // namespace platform
