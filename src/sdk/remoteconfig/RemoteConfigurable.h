#pragma once
// A component whose members may be set from the remote configuration derives from
// RemoteConfigurable and lists those members once:
//     void RemoteConfigValues(RemoteConfigValueList& v) override {
//         v("ballSpeed", ballSpeed);                 // remote key "ballSpeed"
//         v("coinRate", coinRate, "coin_rate");      // remote key "coin_rate"
//     }
// Members of the types bool, float, double, 32- and 64-bit integers and string can be bound; any
// other type fails the registration.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>

namespace Mabble {

class RemoteConfigValueList {
  public:
    using Member = std::variant<bool*, float*, double*, std::int32_t*, std::int64_t*, std::string*>;
    // member name, remote key (the name when none), the member.
    using Sink = std::function<void(const std::string&, const std::string&, Member)>;
    explicit RemoteConfigValueList(Sink sink) : sink_(std::move(sink)) {}

    template <class T>
    void operator()(const std::string& name, T& member, std::optional<std::string> key = std::nullopt) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, std::string>)
            sink_(name, key.value_or(name), Member(&member));
        else
            throw std::logic_error(std::string("RemoteConfigBinding currently doesn't support ") + typeid(T).name());
    }

  private:
    Sink sink_;
};

class RemoteConfigurable {
  public:
    virtual ~RemoteConfigurable() = default;
    virtual void RemoteConfigValues(RemoteConfigValueList& values) = 0;
};

}  // namespace Mabble
