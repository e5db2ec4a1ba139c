/*
 * Holds the process's one mediation service behind a lock; Install replaces it or clears it with
 * null, and Current returns a non-owning pointer.
 */
#include "platform/ads/AdMediationSdk.h"

#include <mutex>

namespace platform {

namespace {
std::mutex installLock;
std::shared_ptr<AdMediationSdk> installed;
}  // namespace

AdMediationSdk* AdMediationSdk::Current() {
    std::lock_guard guard(installLock);
    return installed.get();
}

void AdMediationSdk::Install(std::shared_ptr<AdMediationSdk> sdk) {
    std::lock_guard guard(installLock);
    installed = std::move(sdk);
}

}  // namespace platform
