/*
 * Traces the player's choice, then runs the action stored by ResistAction; until one is stored, a
 * choice is only traced.
 */
#include "framework/lifecycle/ContinueSystem.h"

#include "platform/core/Trace.h"

namespace Vornik {

PLATFORM_COMPONENT(ContinueSystem)

void ContinueSystem::DoContinue() {
    platform::Trace::Write("continue", {{"action", "continue"}});
    if (onContinue) onContinue();
}

void ContinueSystem::DoCancel() {
    platform::Trace::Write("continue", {{"action", "cancel"}});
    if (onCancel) onCancel();
}

}  // namespace Vornik
