#pragma once
// A named dictionary of texts kept as one object file ({"keys": [...], "values": [...]}). Values of
// the number and truth types are stored as their plain text, anything else as its JSON. With
// AutoSave on, every change is written at once; SetMultiKeysScope writes several changes once.
#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace Mabble {

class ObjectStorage;
class KeyValueStoreRepository;

class KeyValueStore {
  public:
    // A stored text that is not of the asked-for type.
    struct ParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    KeyValueStore(std::string key, ObjectStorage& storage);

    // The shared store of that name (made and loaded on first use).
    static KeyValueStore& Get(std::string_view name);
    static KeyValueStoreRepository& Repo();

    template <class T>
    void Set(std::string_view key, const T& value) {
        SetText(key, ToText(value));
    }
    // The stored value; the type's default when the key is absent. Throws ParseError when the text
    // is not of the type.
    template <class T>
    T Get(std::string_view key) const {
        auto it = keyValues.find(std::string(key));
        if (it == keyValues.end()) return T{};
        return FromText<T>(key, it->second);
    }
    // Tolerant readers: the default when absent or not of the type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const { return keyValues.count(std::string(key)) > 0; }
    bool Remove(std::string_view key);
    void RemoveAll();
    std::vector<std::string> Keys() const;

    void SetMultiKeysScope(const std::function<void()>& action);
    void Save();
    // Refills the store from its file; unsaved changes are lost.
    void Load();

    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool on) { autoSave_ = on; }
    bool IsDirty() const { return isDirty; }
    const std::string& Name() const { return key_; }

    // The stored form.
    void Fields(platform::FieldVisitor& v) {
        v("keys", keys);
        v("values", values);
    }

  private:
    void SetText(std::string_view key, std::string text);

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return ec == std::errc() ? std::string(buffer, end) : std::string();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            T copy = value;
            return platform::ToJsonRecord(copy);
        }
    }

    template <class T>
    T FromText(std::string_view key, const std::string& text) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (auto b = ParseBool(text)) return *b;
            throw ParseError(Describe(key, text, "bool"));
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long long> || std::is_same_v<T, long> ||
                             std::is_same_v<T, float> || std::is_same_v<T, double>) {
            T value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                throw ParseError(Describe(key, text, "number"));
            return value;
        } else if constexpr (std::is_arithmetic_v<T>) {
            platform::Log::Error(std::string("Unsupported primitive type:") + typeid(T).name());
            return T{};
        } else {
            T value{};
            try {
                platform::FromJsonRecord(text, value, "KVS:" + key_ + "/" + std::string(key));
            } catch (const std::exception& e) {
                throw ParseError(e.what());
            }
            return value;
        }
    }
    static std::optional<bool> ParseBool(std::string_view text);
    std::string Describe(std::string_view key, const std::string& text, const char* type) const;

    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::map<std::string, std::string> keyValues;
    bool isDirty = false;
    std::string key_;
    ObjectStorage* storage_;
    bool autoSave_ = true;
};

}  // namespace Mabble
