/*
 * Holds one id and tracking flag for the whole process and answers requests at once, on the
 * caller's thread.
 */
#include "platform/services/AdvertisingId.h"

#include <mutex>

namespace platform {
namespace {
std::mutex mutex;
std::string deviceId;
bool tracking = false;
}  // namespace

void AdvertisingId::Request(Answer answer) {
    std::string id;
    bool enabled;
    {
        // Copied under the lock but answered outside it, so the callback may call Set without
        // deadlock.
        std::lock_guard lock(mutex);
        id = deviceId;
        enabled = tracking;
    }
    if (answer) answer(id, enabled);
}

void AdvertisingId::Set(std::string id, bool trackingEnabled) {
    std::lock_guard lock(mutex);
    deviceId = std::move(id);
    tracking = trackingEnabled;
}

void AdvertisingId::Clear() { Set("", false); }

}  // namespace platform
