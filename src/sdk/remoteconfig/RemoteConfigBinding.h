/*
 * Hides the value type of a bound member behind a common base, so bindings of different types can
 * be kept and refreshed together. The constructor pushes the default through the setter,
 * RegisterSelfWith puts it into the table of defaults, and UpdateValue passes the getter's value
 * for the key to the setter.
 */
#pragma once
// One remote key bound to one member: the member gets its default at once, and the service's value
// each time fetched values are activated.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Mabble {

class RemoteConfigBinding {
  public:
    explicit RemoteConfigBinding(std::string key) : Key(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;
    virtual void UpdateValue() = 0;
    virtual void RegisterSelfWith(std::map<std::string, nlohmann::json>& defaults) = 0;
    virtual std::string ToString() const = 0;
    const std::string Key;
};

template <class T>
class RemoteConfigBindingOf : public RemoteConfigBinding {
  public:
    using Getter = std::function<T(const std::string&)>;
    using Setter = std::function<void(const T&)>;
    RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
        : RemoteConfigBinding(std::move(key)), DefaultValue(std::move(defaultValue)), getter(std::move(getter)),
          setter(std::move(setter)) {
        // The member must be named through this: the parameter setter hides it and has already
        // been moved from.
        this->setter(DefaultValue);
    }
    void UpdateValue() override { setter(getter(Key)); }
    void RegisterSelfWith(std::map<std::string, nlohmann::json>& defaults) override {
        // Each binding writes its default once; a new binding for the same key starts unregistered
        // and overwrites the entry.
        if (hasRegistered) return;
        defaults[Key] = DefaultValue;
        hasRegistered = true;
    }
    std::string ToString() const override {
        return fmt::format("RemoteConfigBinding(Name:{0}, DefaultValue:{1})", Key, nlohmann::json(DefaultValue).dump());
    }

    const T DefaultValue;

  private:
    bool hasRegistered = false;
    Getter getter;
    Setter setter;
};

using RemoteConfigBindingBool = RemoteConfigBindingOf<bool>;
using RemoteConfigBindingDouble = RemoteConfigBindingOf<double>;
using RemoteConfigBindingLong = RemoteConfigBindingOf<std::int64_t>;
using RemoteConfigBindingString = RemoteConfigBindingOf<std::string>;

}  // namespace Mabble
