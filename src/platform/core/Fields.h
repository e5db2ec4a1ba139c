#pragma once
// Serialised fields. A class declares its fields once:
//
//   void Fields(platform::FieldVisitor& v) override {
//       v("speed", speed);          // numbers, bools, strings, enums, glm vectors, colours
//       v("target", target);        // Ref<SceneObject> or Ref<SomeComponent>: {"ref": "path/in/tree"}
//       v("curve", curve);          // Asset<T>: "path/under/assets.json"
//       v("infos", infos);          // std::vector of any of these, or of structs with Fields()
//   }
//
// The same declaration loads from JSON, saves to JSON and so clones. Loading reports unknown
// fields, wrong types and dangling references as LoadError with the file and the path.
//
// A number field may state the values it accepts, once, in the same declaration:
//
//       v("radius", radius_, FieldRange::AtLeast(0));            // a value below 0 is a load error
//       v("breakForce", breakForce_, FieldRange::Any().InfinityAs(kUnbreakable));
//
// and its setter asks the same range: `if (kRadius.Refuses(this, "radius", r)) return;`.
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/core/JsonPath.h"
#include "platform/core/LoadError.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace platform {

using Json = nlohmann::json;
class Component;

// Names for an enum's values, so templates can spell them: specialise EnumNames<E>::names.
template <class E>
struct EnumNames {
    static inline const std::vector<std::pair<E, const char*>> names{};
};

// Context of one load or save: the tree whose in-tree references are resolved and the file name.
struct SerialContext {
    std::string file;
    SceneObject* root = nullptr;       // in-tree references are relative to this object (current scope)
    SceneObject* outermost = nullptr;  // "/path" references are relative to this one
    std::vector<std::function<void()>> fixups{};  // reference resolution, run after the tree is built
    void RunFixups();
};

// The values a number field (or each part of a vector field) accepts: NaN never, infinities only
// when the range says what they stand for, finite values between min and max.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::optional<double> infinity{};  // what an infinite value is taken as; unset: refused

    static constexpr FieldRange Any() { return {}; }
    static constexpr FieldRange AtLeast(double lowest) { return {lowest}; }
    static constexpr FieldRange Between(double lowest, double highest) { return {lowest, highest}; }
    constexpr FieldRange InfinityAs(double value) const {
        FieldRange r = *this;
        r.infinity = value;
        return r;
    }

    bool Contains(double v) const;
    // The value a field keeps for an accepted `v`: v itself, or the stand-in for an infinity.
    double Accepted(double v) const;
    // "a number >= 0", "a number from 0 to 2", "a finite number", ...
    std::string Describe() const;
    // For setters: logs "<Type> on '<object>': <field> must be <range>, got <value>" and returns
    // true when `value` is outside.
    bool Refuses(const Component* c, const char* field, double value) const;
    template <int N>
    bool Refuses(const Component* c, const char* field, const glm::vec<N, float>& value) const {
        for (int i = 0; i < N; ++i)
            if (Refuses(c, field, value[i])) return true;
        return false;
    }
};

template <class T>
concept HasFields = requires(T& t, class FieldVisitor& v) { t.Fields(v); };

class FieldVisitor {
public:
    enum class Mode { Load, Save };
    FieldVisitor(Mode mode, Json& node, SerialContext& ctx, std::string path)
        : mode_(mode), node_(node), ctx_(ctx), path_(std::move(path)) {}

    Mode mode() const { return mode_; }
    bool loading() const { return mode_ == Mode::Load; }
    const std::string& path() const { return path_; }
    SerialContext& context() { return ctx_; }

    template <class T>
    void operator()(const char* name, T& value) {
        if (mode_ == Mode::Save) {
            node_[name] = SaveValue(value);
        } else {
            seen_.insert(name);
            auto it = node_.find(name);
            if (it != node_.end()) LoadValue(*it, value, Join(path_, name));
        }
    }

    // A number or vector field with the values it accepts; loading a value outside is a LoadError.
    template <class T>
    void operator()(const char* name, T& value, const FieldRange& range) {
        if constexpr (std::is_floating_point_v<T>) {
            // A number past the type's largest reads as infinite where the range names a stand-in.
            if (mode_ == Mode::Load && range.infinity) {
                auto it = node_.find(name);
                if (it != node_.end() && it->is_number() &&
                    std::fabs(it->template get<double>()) > static_cast<double>(std::numeric_limits<T>::max())) {
                    seen_.insert(name);
                    value = static_cast<T>(*range.infinity);
                    return;
                }
            }
        }
        (*this)(name, value);
        if (mode_ == Mode::Load) CheckRange(name, value, range);
    }

    // After loading: every key of the node must be a declared field.
    void CheckUnknown() const;
    // For stored records, after the fields: members no field declares (written by a newer build)
    // are kept in `rest` on load, instead of being load errors, and written back on save.
    void KeepUnknown(Json& rest);

    // Loads a whole struct with Fields() from a node; throws LoadError.
    template <class T>
    static void LoadStruct(const Json& j, T& value, SerialContext& ctx, const std::string& path) {
        if (!j.is_object()) throw LoadError(ctx.file, path, "expected an object");
        Json copy = j;
        FieldVisitor sub(Mode::Load, copy, ctx, path);
        value.Fields(sub);
        sub.CheckUnknown();
    }
    template <class T>
    static Json SaveStruct(T& value, SerialContext& ctx) {
        Json out = Json::object();
        FieldVisitor sub(Mode::Save, out, ctx, "");
        value.Fields(sub);
        return out;
    }

    static std::string Join(const std::string& a, const std::string& b) { return JsonPath::Key(a, b); }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& msg) const {
        throw LoadError(ctx_.file, path, msg);
    }
    void Expect(bool ok, const std::string& path, const char* what) const {
        if (!ok) Fail(path, std::string("wrong type, expected ") + what);
    }

    template <class T>
        requires std::is_arithmetic_v<T>
    void CheckRange(const char* name, T& v, const FieldRange& range) {
        if (!range.Contains(static_cast<double>(v))) Fail(Join(path_, name), "must be " + range.Describe());
        v = static_cast<T>(range.Accepted(static_cast<double>(v)));
    }
    template <int N>
    void CheckRange(const char* name, glm::vec<N, float>& v, const FieldRange& range) {
        for (int i = 0; i < N; ++i) CheckRange(name, v[i], range);
    }

    // The JSON number as a T when it is a whole number T can hold; nothing otherwise.
    template <class T>
    static std::optional<T> IntegerIn(const Json& j) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto n = j.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
            return static_cast<T>(n);
        }
        if (j.is_number_integer()) {
            auto n = j.get<std::int64_t>();
            if (std::cmp_less(n, Limits::min()) || std::cmp_greater(n, Limits::max())) return std::nullopt;
            return static_cast<T>(n);
        }
        if (!j.is_number_float()) return std::nullopt;
        double d = j.get<double>();
        // Limits::max() + 1 is a power of two, so exact as a double, unlike max() itself.
        double above = std::ldexp(1.0, Limits::digits);
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(Limits::min()) || d >= above)
            return std::nullopt;
        return static_cast<T>(d);
    }
    // The JSON number as a finite T; a load error when T cannot hold it.
    template <class T>
    T FiniteIn(const Json& j, const std::string& p) const {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) Fail(p, "out of range");
        return static_cast<T>(d);
    }

    // ---- load ----
    void LoadValue(const Json& j, bool& v, const std::string& p) {
        Expect(j.is_boolean(), p, "a bool");
        v = j.get<bool>();
    }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void LoadValue(const Json& j, T& v, const std::string& p) {
        Expect(j.is_number(), p, "an integer");
        auto value = IntegerIn<T>(j);
        if (!value) {
            Expect(!j.is_number_float() || j.get<double>() == std::trunc(j.get<double>()), p, "an integer");
            Fail(p, "out of range");
        }
        v = *value;
    }
    template <class T>
        requires std::is_floating_point_v<T>
    void LoadValue(const Json& j, T& v, const std::string& p) {
        Expect(j.is_number(), p, "a number");
        v = FiniteIn<T>(j, p);
    }
    void LoadValue(const Json& j, std::string& v, const std::string& p) {
        Expect(j.is_string(), p, "a string");
        v = j.get<std::string>();
    }
    template <class E>
        requires std::is_enum_v<E>
    void LoadValue(const Json& j, E& v, const std::string& p) {
        if (j.is_number()) {
            auto number = IntegerIn<std::underlying_type_t<E>>(j);
            if (!number) Fail(p, "not a value of the enum");
            // Enums that name their values take those, and sets of their bits (flags such as frozen
            // axes); nothing outside them, as the values index tables.
            using U = std::make_unsigned_t<std::underlying_type_t<E>>;
            U bits = 0;
            bool named = EnumNames<E>::names.empty();
            for (auto& [value, n] : EnumNames<E>::names) {
                named = named || value == static_cast<E>(*number);
                bits |= static_cast<U>(value);
            }
            if (!named && (*number < 0 || (static_cast<U>(*number) & ~bits) != 0)) Fail(p, "not a value of the enum");
            v = static_cast<E>(*number);
            return;
        }
        Expect(j.is_string(), p, "an enum name or number");
        for (auto& [value, n] : EnumNames<E>::names)
            if (j.get<std::string>() == n) {
                v = value;
                return;
            }
        Fail(p, "unknown enum value '" + j.get<std::string>() + "'");
    }
    template <int N>
    void LoadVec(const Json& j, float* out, const std::string& p) {
        Expect(j.is_array() && j.size() == N, p, (std::to_string(N) + " numbers").c_str());
        for (int i = 0; i < N; ++i) {
            Expect(j[i].is_number(), JsonPath::Index(p, i), "a number");
            out[i] = FiniteIn<float>(j[i], JsonPath::Index(p, i));
        }
    }
    void LoadValue(const Json& j, glm::vec2& v, const std::string& p) { LoadVec<2>(j, &v.x, p); }
    void LoadValue(const Json& j, glm::vec3& v, const std::string& p) { LoadVec<3>(j, &v.x, p); }
    void LoadValue(const Json& j, glm::vec4& v, const std::string& p) {
        // Colours may be given as three numbers (opaque).
        if (j.is_array() && j.size() == 3) {
            LoadVec<3>(j, &v.x, p);
            v.w = 1.0f;
        } else {
            LoadVec<4>(j, &v.x, p);
        }
    }
    void LoadValue(const Json& j, glm::quat& v, const std::string& p) {
        // Rotations are Euler angles in degrees.
        glm::vec3 e;
        LoadVec<3>(j, &e.x, p);
        v = glm::quat(glm::radians(e));
    }
    template <class T>
    void LoadValue(const Json& j, std::vector<T>& v, const std::string& p) {
        Expect(j.is_array(), p, "an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) LoadValue(j[i], v[i], JsonPath::Index(p, i));
    }
    template <class T, size_t N>
    void LoadValue(const Json& j, std::array<T, N>& v, const std::string& p) {
        Expect(j.is_array() && j.size() == N, p, "a fixed-size array");
        for (size_t i = 0; i < N; ++i) LoadValue(j[i], v[i], JsonPath::Index(p, i));
    }
    template <class T>
        requires HasFields<T>
    void LoadValue(const Json& j, T& v, const std::string& p) {
        LoadStruct(j, v, ctx_, p);
    }
    template <class T>
    void LoadValue(const Json& j, Asset<T>& v, const std::string& p) {
        if (j.is_null()) {
            v = {};
            return;
        }
        Expect(j.is_string(), p, "an asset path");
        try {
            v = Resources::Load<T>(j.get<std::string>());
        } catch (const LoadError& e) {
            Fail(p, std::string("asset '") + j.get<std::string>() + "' failed to load (" + e.what() + ")");
        }
    }
    template <class T>
    void LoadValue(const Json& j, Ref<T>& v, const std::string& p) {
        v.reset();
        if (j.is_null()) return;
        Expect(j.is_object() && (j.contains("ref") || j.contains("id")), p, "a reference {\"ref\": path}");
        if (j.contains("id")) {
            Expect(j["id"].is_number_integer(), p, "an instance id");
            // A clone may point at an object outside the copied tree, or one that is gone.
            Assign(v, ResolveId(j["id"].get<int>()), p);
            return;
        }
        Expect(j["ref"].is_string(), p, "a reference path string");
        // The tree is not complete yet: resolve once every node exists.
        std::string refPath = j["ref"].get<std::string>();
        SceneObject* scope = ctx_.root;
        SerialContext* ctx = &ctx_;
        ctx_.fixups.push_back([refPath, scope, ctx, p, &v] {
            SceneObject* target = ResolvePathIn(*ctx, scope, refPath, p);
            Assign(v, target, p, ctx);
        });
    }
    template <class T>
    void Assign(Ref<T>& v, SceneObject* target, const std::string& p) {
        Assign(v, target, p, &ctx_);
    }
    template <class T>
    static void Assign(Ref<T>& v, SceneObject* target, const std::string& p, SerialContext* ctx) {
        if (!target) return;
        if constexpr (std::is_same_v<T, SceneObject>) {
            v = Ref<SceneObject>(target);
        } else {
            T* c = target->GetComponent<T>();
            if (!c)
                throw LoadError(ctx->file, p,
                                "referenced object '" + target->name() + "' has no component of the field's type");
            v = Ref<T>(c);
        }
    }
    static SceneObject* ResolvePathIn(SerialContext& ctx, SceneObject* scope, const std::string& path,
                                      const std::string& p);
    SceneObject* ResolveId(int id);

    // ---- save ----
    Json SaveValue(bool v) { return v; }
    template <class T>
        requires std::is_arithmetic_v<T>
    Json SaveValue(T v) {
        return v;
    }
    Json SaveValue(const std::string& v) { return v; }
    template <class E>
        requires std::is_enum_v<E>
    Json SaveValue(E v) {
        return static_cast<int>(v);
    }
    Json SaveValue(const glm::vec2& v) { return Json::array({v.x, v.y}); }
    Json SaveValue(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
    Json SaveValue(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    Json SaveValue(const glm::quat& v) {
        glm::vec3 e = glm::degrees(glm::eulerAngles(v));
        return Json::array({e.x, e.y, e.z});
    }
    template <class T>
    Json SaveValue(std::vector<T>& v) {
        Json out = Json::array();
        for (auto& x : v) out.push_back(SaveValue(x));
        return out;
    }
    template <class T, size_t N>
    Json SaveValue(std::array<T, N>& v) {
        Json out = Json::array();
        for (auto& x : v) out.push_back(SaveValue(x));
        return out;
    }
    template <class T>
        requires HasFields<T>
    Json SaveValue(T& v) {
        return SaveStruct(v, ctx_);
    }
    template <class T>
    Json SaveValue(const Asset<T>& v) {
        if (!v) return nullptr;
        if (v.path().empty()) return nullptr;
        return v.path();
    }
    template <class T>
    Json SaveValue(const Ref<T>& v) {
        T* t = v.get();
        if (!t) return nullptr;
        SceneObject* obj;
        if constexpr (std::is_same_v<T, SceneObject>)
            obj = t;
        else
            obj = t->gameObject();
        return SaveObjectRef(obj);
    }
    Json SaveObjectRef(SceneObject* obj);

    Mode mode_;
    Json& node_;
    SerialContext& ctx_;
    std::string path_;
    std::set<std::string> seen_;
};

// Path of `obj` below `root` as child indices ("#0/#2"); empty when obj is root, nullopt-like "!" when
// obj is not inside root.
std::string PathFromRoot(const SceneObject* root, const SceneObject* obj);

}  // namespace platform
