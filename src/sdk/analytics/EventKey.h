#pragma once
// An analytics event described once: its name and the names and types of its parameters. Callers
// send it with values of exactly those types (AnalyticsAdapter::SendEvent). Every name is cleaned by
// EventKeyValidator when the key is made, so every back end accepts it.
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "sdk/analytics/EventKeyValidator.h"

namespace Mabble {

// The value types an event parameter may have.
enum class ParameterType { Int32, Int64, Float, Double, Bool, String };
using EventValue = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;

// The plain text of a value ("12", "1.5", "true", "abc").
std::string ToText(const EventValue& value);

template <class T>
constexpr ParameterType ParameterTypeOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) return ParameterType::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return ParameterType::Int64;
    else if constexpr (std::is_same_v<T, float>) return ParameterType::Float;
    else if constexpr (std::is_same_v<T, double>) return ParameterType::Double;
    else if constexpr (std::is_same_v<T, bool>) return ParameterType::Bool;
    else {
        static_assert(std::is_same_v<T, std::string>, "an event parameter is a number, a bool or a string");
        return ParameterType::String;
    }
}

class IEventKey {
  public:
    virtual ~IEventKey() = default;
    virtual const std::string& EventName() const = 0;
    virtual std::int32_t ParameterCount() const = 0;
    virtual const std::vector<std::string>& ParameterNames() const = 0;
    virtual const std::vector<ParameterType>& ParameterTypes() const = 0;
    virtual std::int32_t MainParamIndex() const = 0;
};

// EventKey<> has no parameters; EventKey<std::string, std::int32_t> has two, and so on up to ten.
template <class... T>
class EventKey final : public IEventKey {
    static_assert(sizeof...(T) <= 10, "an event key has at most ten parameters");

  public:
    template <std::convertible_to<std::string>... Names>
    explicit EventKey(std::string eventName, Names&&... names) requires(sizeof...(Names) == sizeof...(T))
        : eventName_(EventKeyValidator::Instance().Validate(eventName).validName),
          parameterNames_{EventKeyValidator::Instance().Validate(std::string(names)).validName...},
          parameterTypes_{ParameterTypeOf<T>()...} {}

    const std::string& EventName() const override { return eventName_; }
    std::int32_t ParameterCount() const override { return sizeof...(T); }
    const std::vector<std::string>& ParameterNames() const override { return parameterNames_; }
    const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes_; }
    std::int32_t MainParamIndex() const override { return 0; }

  private:
    std::string eventName_;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterType> parameterTypes_;
};

}  // namespace Mabble
