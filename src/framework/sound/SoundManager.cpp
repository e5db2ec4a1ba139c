#include "framework/sound/SoundManager.h"

#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"

namespace Vornik {

PLATFORM_COMPONENT(SoundManager)

void SoundManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
}

int SoundManager::PlayClip(int clipType, SoundType type, SoundSpace, int, float volume) {
    Config* config = Config::Instance();
    if (!config || !config->CanPlaySound()) return -1;
    played.push_back({clipType, type, volume});
    return static_cast<int>(played.size()) - 1;
}

}  // namespace Vornik
