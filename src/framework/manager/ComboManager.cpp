/*
 * Counts hits up from 1 and raises a short message for each hit or broken run.
 */
#include "framework/manager/ComboManager.h"

namespace Vornik {

PLATFORM_COMPONENT(ComboManager)

void ComboManager::Increase() {
    ++currentCombo;
    Display("GOOD!");
}

void ComboManager::ResetCombo() {
    // A count of 1 means no hit since the last reset, so repeated misses stay silent.
    if (currentCombo != 1) Display("MISS");
    currentCombo = 1;
}

void ComboManager::Display(const std::string& text) {
    lastMessage = text;
    onMessage.Raise(lastMessage, MessageDuration);
}

}  // namespace Vornik
