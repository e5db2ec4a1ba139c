#pragma once
// The device's advertising id and whether the player allows tracking with it. A desktop has no
// advertising id: the answer is empty unless one was set (tests).
#include <functional>
#include <string>

namespace platform {

class AdvertisingId {
  public:
    using Answer = std::function<void(const std::string& id, bool trackingEnabled)>;
    static void Request(Answer answer);
    static void Set(std::string id, bool trackingEnabled);
    static void Clear();
};

}  // namespace platform
