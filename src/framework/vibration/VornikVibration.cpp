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

bool VornikVibration::Vibrate(PulseType type, float duration, int count) {
    Type kind = type == PulseType::LIGHT    ? Type::ImpactLight
                : type == PulseType::MEDIUM ? Type::ImpactMedium
                                            : Type::ImpactHeavy;
    StartRoutine(Play(kind, duration, count));
    return true;
}

platform::Routine VornikVibration::Play(Type type, float duration, int count) {
    for (int i = 0; i < count; ++i) {
        Vibrate(type);
        co_await platform::Wait(duration);
    }
}

}  // namespace Vornik
