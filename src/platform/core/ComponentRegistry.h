#pragma once
// Component types by name, for templates. A component class registers itself once in its .cpp:
//
//   PLATFORM_COMPONENT(Ball)                       // registered under "Ball"
//
// and names itself in its class body with PLATFORM_COMPONENT_NAME(Ball).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
};

}  // namespace platform

#define PLATFORM_COMPONENT_NAME(Type) \
    const char* TypeName() const override { return #Type; }

#define PLATFORM_COMPONENT_CAT2(a, b) a##b
#define PLATFORM_COMPONENT_CAT(a, b) PLATFORM_COMPONENT_CAT2(a, b)
#define PLATFORM_COMPONENT(Type)                                                                  \
    static const bool PLATFORM_COMPONENT_CAT(kRegistered_, __LINE__) =                            \
        ::platform::ComponentRegistry::Register(                                                 \
            #Type, [] { return ::platform::Component::WithFrameHooks(std::make_unique<Type>()); });
