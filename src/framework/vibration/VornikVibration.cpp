#include "framework/vibration/VornikVibration.h"

#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"

namespace Vornik {

PLATFORM_COMPONENT(VornikVibration)

void VornikVibration::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Common);
}

bool VornikVibration::Vibrate(Type) {
    Config* config = Config::Instance();
    if (!config || !config->CanPlayVibration()) return false;
    ++vibrateCount;
    return true;
}

}  // namespace Vornik
