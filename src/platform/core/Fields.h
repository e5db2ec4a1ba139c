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
#include <nlohmann/json_fwd.hpp>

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
    // A loading visitor only reads `node`.
    FieldVisitor(Mode mode, Json& node, SerialContext& ctx, std::string path)
        : mode_(mode), node_(node), ctx_(ctx), path_(std::move(path)) {}

    Mode mode() const { return mode_; }
    bool loading() const { return mode_ == Mode::Load; }
    const std::string& path() const { return path_; }
    SerialContext& context() { return ctx_; }

    template <class T>
    void operator()(const char* name, T& value) {
        if (mode_ == Mode::Save) {
            SaveValue(SaveSlot(name), value);
        } else if (const Json* j = LoadSlot(name)) {
            LoadValue(*j, value, Join(path_, name));
        }
    }

    // A number or vector field with the values it accepts; loading a value outside is a LoadError.
    template <class T>
    void operator()(const char* name, T& value, const FieldRange& range) {
        if constexpr (std::is_floating_point_v<T>) {
            // A number past the type's largest reads as infinite where the range names a stand-in.
            if (mode_ == Mode::Load && range.infinity) {
                const Json* j = Member(name);
                if (j && IsNumber(*j) && std::fabs(NumberOf(*j)) > static_cast<double>(std::numeric_limits<T>::max())) {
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
        if (!IsObject(j)) throw LoadError(ctx.file, path, "expected an object");
        FieldVisitor sub(Mode::Load, const_cast<Json&>(j), ctx, path);
        value.Fields(sub);
        sub.CheckUnknown();
    }
    // Saves a whole struct with Fields() into `out`, which becomes an object.
    template <class T>
    static void SaveStruct(T& value, SerialContext& ctx, Json& out) {
        MakeObject(out);
        FieldVisitor sub(Mode::Save, out, ctx, "");
        value.Fields(sub);
    }

    static std::string Join(const std::string& a, const std::string& b) { return JsonPath::Key(a, b); }

private:
    // The few questions the templates below ask of a document, answered where the JSON library is
    // included, so that the headers every component includes do not pull it in.
    struct Number {
        enum class Kind { None, Unsigned, Signed, Float } kind = Kind::None;
        std::uint64_t u = 0;
        std::int64_t i = 0;
        double d = 0;
    };
    static Number NumberIn(const Json& j);
    static bool IsNull(const Json& j);
    static bool IsNumber(const Json& j);
    static bool IsObject(const Json& j);
    static double NumberOf(const Json& j);
    static size_t ArraySize(const Json& j);  // 0 for anything but an array
    static bool IsArray(const Json& j);
    static const Json& Element(const Json& j, size_t i);
    static const std::string* StringIn(const Json& j);  // nullptr for anything but a string
    const Json* Member(const char* name) const;
    const Json* LoadSlot(const char* name);  // marks the field seen; nullptr when absent
    Json& SaveSlot(const char* name);
    static void MakeObject(Json& out);
    static void MakeArray(Json& out);
    static Json& Append(Json& array);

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
        Number n = NumberIn(j);
        if (n.kind == Number::Kind::Unsigned) {
            if (n.u > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
            return static_cast<T>(n.u);
        }
        if (n.kind == Number::Kind::Signed) {
            if (std::cmp_less(n.i, Limits::min()) || std::cmp_greater(n.i, Limits::max())) return std::nullopt;
            return static_cast<T>(n.i);
        }
        if (n.kind != Number::Kind::Float) return std::nullopt;
        double d = n.d;
        // Limits::max() + 1 is a power of two, so exact as a double, unlike max() itself.
        double above = std::ldexp(1.0, Limits::digits);
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(Limits::min()) || d >= above)
            return std::nullopt;
        return static_cast<T>(d);
    }
    // The JSON number as a finite T; a load error when T cannot hold it.
    template <class T>
    T FiniteIn(const Json& j, const std::string& p) const {
        double d = NumberOf(j);
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) Fail(p, "out of range");
        return static_cast<T>(d);
    }

    // ---- load ----
    void LoadValue(const Json& j, bool& v, const std::string& p);
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void LoadValue(const Json& j, T& v, const std::string& p) {
        Expect(IsNumber(j), p, "an integer");
        auto value = IntegerIn<T>(j);
        if (!value) {
            Expect(NumberIn(j).kind != Number::Kind::Float || NumberOf(j) == std::trunc(NumberOf(j)), p, "an integer");
            Fail(p, "out of range");
        }
        v = *value;
    }
    template <class T>
        requires std::is_floating_point_v<T>
    void LoadValue(const Json& j, T& v, const std::string& p) {
        Expect(IsNumber(j), p, "a number");
        v = FiniteIn<T>(j, p);
    }
    void LoadValue(const Json& j, std::string& v, const std::string& p);
    template <class E>
        requires std::is_enum_v<E>
    void LoadValue(const Json& j, E& v, const std::string& p) {
        if (IsNumber(j)) {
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
        const std::string* name = StringIn(j);
        Expect(name != nullptr, p, "an enum name or number");
        for (auto& [value, n] : EnumNames<E>::names)
            if (*name == n) {
                v = value;
                return;
            }
        Fail(p, "unknown enum value '" + *name + "'");
    }
    // An array of exactly `n` finite numbers into `out`.
    void LoadFloats(const Json& j, float* out, int n, const std::string& p);
    void LoadValue(const Json& j, glm::vec2& v, const std::string& p) { LoadFloats(j, &v.x, 2, p); }
    void LoadValue(const Json& j, glm::vec3& v, const std::string& p) { LoadFloats(j, &v.x, 3, p); }
    void LoadValue(const Json& j, glm::vec4& v, const std::string& p);
    void LoadValue(const Json& j, glm::quat& v, const std::string& p);
    template <class T>
    void LoadValue(const Json& j, std::vector<T>& v, const std::string& p) {
        Expect(IsArray(j), p, "an array");
        size_t n = ArraySize(j);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) LoadValue(Element(j, i), v[i], JsonPath::Index(p, i));
    }
    template <class T, size_t N>
    void LoadValue(const Json& j, std::array<T, N>& v, const std::string& p) {
        Expect(IsArray(j) && ArraySize(j) == N, p, "a fixed-size array");
        for (size_t i = 0; i < N; ++i) LoadValue(Element(j, i), v[i], JsonPath::Index(p, i));
    }
    template <class T>
        requires HasFields<T>
    void LoadValue(const Json& j, T& v, const std::string& p) {
        LoadStruct(j, v, ctx_, p);
    }
    template <class T>
    void LoadValue(const Json& j, Asset<T>& v, const std::string& p) {
        if (IsNull(j)) {
            v = {};
            return;
        }
        const std::string* path = StringIn(j);
        Expect(path != nullptr, p, "an asset path");
        try {
            v = Resources::Load<T>(*path);
        } catch (const LoadError& e) {
            Fail(p, std::string("asset '") + *path + "' failed to load (" + e.what() + ")");
        }
    }
    // A reference as written: nothing (null), an instance id (clones) or a path in the tree.
    struct RefText {
        std::optional<int> id;
        std::optional<std::string> path;
    };
    RefText ReadRef(const Json& j, const std::string& p) const;
    template <class T>
    void LoadValue(const Json& j, Ref<T>& v, const std::string& p) {
        v.reset();
        RefText ref = ReadRef(j, p);
        if (ref.id) {
            // A clone may point at an object outside the copied tree, or one that is gone.
            Assign(v, ResolveId(*ref.id), p);
            return;
        }
        if (!ref.path) return;
        // The tree is not complete yet: resolve once every node exists.
        std::string refPath = *ref.path;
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
    static void SaveNull(Json& out);
    static void SaveValue(Json& out, bool v);
    static void SaveSigned(Json& out, std::int64_t v);
    static void SaveUnsigned(Json& out, std::uint64_t v);
    static void SaveFloat(Json& out, double v);
    static void SaveFloats(Json& out, const float* v, int n);
    template <class T>
        requires std::is_arithmetic_v<T>
    static void SaveValue(Json& out, T v) {
        if constexpr (std::is_floating_point_v<T>)
            SaveFloat(out, v);
        else if constexpr (std::is_signed_v<T>)
            SaveSigned(out, v);
        else
            SaveUnsigned(out, v);
    }
    static void SaveValue(Json& out, const std::string& v);
    template <class E>
        requires std::is_enum_v<E>
    static void SaveValue(Json& out, E v) {
        SaveSigned(out, static_cast<int>(v));
    }
    static void SaveValue(Json& out, const glm::vec2& v) { SaveFloats(out, &v.x, 2); }
    static void SaveValue(Json& out, const glm::vec3& v) { SaveFloats(out, &v.x, 3); }
    static void SaveValue(Json& out, const glm::vec4& v) { SaveFloats(out, &v.x, 4); }
    static void SaveValue(Json& out, const glm::quat& v) {
        glm::vec3 e = glm::degrees(glm::eulerAngles(v));
        SaveFloats(out, &e.x, 3);
    }
    template <class T>
    void SaveValue(Json& out, std::vector<T>& v) {
        MakeArray(out);
        for (auto& x : v) SaveValue(Append(out), x);
    }
    template <class T, size_t N>
    void SaveValue(Json& out, std::array<T, N>& v) {
        MakeArray(out);
        for (auto& x : v) SaveValue(Append(out), x);
    }
    template <class T>
        requires HasFields<T>
    void SaveValue(Json& out, T& v) {
        SaveStruct(v, ctx_, out);
    }
    template <class T>
    static void SaveValue(Json& out, const Asset<T>& v) {
        if (!v || v.path().empty())
            SaveNull(out);
        else
            SaveValue(out, v.path());
    }
    template <class T>
    void SaveValue(Json& out, const Ref<T>& v) {
        T* t = v.get();
        if (!t) return SaveNull(out);
        SceneObject* obj;
        if constexpr (std::is_same_v<T, SceneObject>)
            obj = t;
        else
            obj = t->gameObject();
        SaveObjectRef(out, obj);
    }
    void SaveObjectRef(Json& out, SceneObject* obj);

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
