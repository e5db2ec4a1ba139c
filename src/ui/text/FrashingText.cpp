/*
 * Runs a blinking routine from activation to deactivation. The routine loops without end, so
 * OnDeactivate is what stops it.
 */
#include "ui/text/FrashingText.h"

namespace Vornik {

PLATFORM_COMPONENT(FrashingText)

void FrashingText::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("frashDuration", frashDuration);
}

void FrashingText::OnActivate() {
    TextParts::OnActivate();
    // A second activation with no deactivation between would otherwise leave two loops driving the
    // same colour.
    if (frashCor) StopRoutine(frashCor);
    frashCor = StartRoutine(Blink());
}

void FrashingText::OnDeactivate() {
    TextParts::OnDeactivate();
    if (frashCor) StopRoutine(frashCor);
    frashCor = {};
}

platform::Routine FrashingText::Blink() {
    co_await platform::Wait(kRest);
    while (true) {
        glm::vec4 clear(initColor.r, initColor.g, initColor.b, 0.0f);
        co_await ChangeTextColor(clear, frashDuration).Wait();
        co_await ChangeTextColor(initColor, frashDuration).Wait();
        co_await platform::Wait(kRest);
    }
}

}  // namespace Vornik
