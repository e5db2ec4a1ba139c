#pragma once
// Base of the framework's observers (score texts and the like): told to refresh, with up to two
// values of any type. Each does nothing by default.
#include <any>

#include "platform/core/Component.h"

namespace Vornik {

class Observer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Observer)

    virtual void Notify() {}
    virtual void Notify(const std::any& /*param*/) {}
    virtual void Notify(const std::any& /*param1*/, const std::any& /*param2*/) {}

    template <class T>
    void Notify(T param) {
        Notify(std::any(std::move(param)));
    }
    template <class T1, class T2>
    void Notify(T1 param1, T2 param2) {
        Notify(std::any(std::move(param1)), std::any(std::move(param2)));
    }
};

}  // namespace Vornik
