/*
 * Passes single impacts straight to the SDK's manager and plays pulse trains as a routine on this
 * component, one impact per step.
 */
#include "framework/vibration/VornikVibration.h"

#include "framework/core/GameStructure.h"

namespace Vornik {

PLATFORM_COMPONENT(VornikVibration)

void VornikVibration::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Common);
}

bool VornikVibration::Vibrate(VibrationType type) {
    return Mabble::VibrationManager::Instance().Vibrate(type);
}

bool VornikVibration::Vibrate(Type type, float duration, int count) {
    // The routine's id is not kept, so trains started close together overlap.
    StartRoutine(Play(type, duration, count));
    return true;
}

platform::Routine VornikVibration::Play(Type type, float duration, int count) {
    // Any value other than LIGHT and MEDIUM plays as heavy.
    VibrationType kind = type == Type::LIGHT    ? VibrationType::ImpactLight
                         : type == Type::MEDIUM ? VibrationType::ImpactMedium
                                                : VibrationType::ImpactHeavy;
    // A count of zero or less plays nothing.
    for (int i = 0; i < count; ++i) {
        Vibrate(kind);
        co_await platform::Wait(duration);
    }
}

}  // namespace Vornik
