#include "sdk/storage/RuntimeInitializer.h"

#include <atomic>

#include "sdk/consent/ConsentManager.h"
#include "sdk/device/ApplicationStatusDetector.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // Made now so pauses and resumes are reported from the first scene on; it survives loads.
    ApplicationStatusDetector::Instance();
    // The consent flow starts the analytics, advertising and remote configuration, at once or
    // once the player has answered.
    ConsentManager::Instance().Init();
    UserDataManager::Instance().Login();
}

}  // namespace Mabble
