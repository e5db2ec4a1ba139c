#include "sdk/storage/RuntimeInitializer.h"

#include <atomic>
#include <memory>

#include "platform/core/Engine.h"

#include "sdk/consent/ConsentManager.h"
#include "sdk/device/ApplicationStatusDetector.h"
#include "sdk/device/CrossPromotionAdManager.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // Made now so pauses and resumes are reported from the first scene on; it survives loads.
    ApplicationStatusDetector::Instance();
    // The consent flow starts the analytics, advertising and remote configuration, at once or
    // once the player has answered. It starts as the first scene is loaded, before its first
    // frame: the services' answers go through the scene's main-thread queue, and a queue made
    // before that scene would go with the start-up scene, answers and time-outs included.
    if (auto* engine = platform::Engine::TryCurrent()) {
        auto handler = std::make_shared<platform::Event<const std::string&>::Id>();
        *handler = engine->sceneLoaded.Add([engine, handler](const std::string&) {
            engine->sceneLoaded.Remove(*handler);
            ConsentManager::Instance().Init();
        });
    } else {
        ConsentManager::Instance().Init();
    }
    // The optional managers start when the game ships their data asset.
    if (CrossPromotionAdManager::Exists()) CrossPromotionAdManager::Instance();
    UserDataManager::Instance().Login();
}

}  // namespace Mabble
