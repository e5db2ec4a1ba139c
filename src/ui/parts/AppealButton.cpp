/*
 * Runs a coroutine that pulses the button and sweeps its shine while the button is active.
 * Activation stops any earlier loop before starting a new one, so activating twice does not leave
 * two running.
 */
#include "ui/parts/AppealButton.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(AppealButton)

void AppealButton::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("kagayakiEffect", kagayakiEffect);
}

void AppealButton::OnActivate() {
    ButtonParts::OnActivate();
    Stop();
    appealCor = StartRoutine(AppealLoop(this, kagayakiEffect.get(), Pulse()));
    // The pop-in scales the face, whereas the loop scales the button itself.
    if (ImageParts* face = buttonImage.get()) {
        if (!face->gameObject()->activeSelf()) face->Activate();
        face->ChangeScale(glm::vec3(0.0f), glm::vec3(1.0f), kPopInDuration);
    }
}

void AppealButton::OnDeactivate() {
    ButtonParts::OnDeactivate();
    Stop();
}

void AppealButton::Stop() {
    if (appealCor) StopRoutine(appealCor);
    appealCor = {};
}

platform::Routine AppealButton::AppealLoop(ButtonParts* button, KagayakiEffect* effect, AppealPulse pulse) {
    platform::Ref<KagayakiEffect> shine(effect);
    // With the default numbers the pulses come about 0.5 s, 3.5 s and 6.5 s after the start. A
    // zero delay still yields for one frame before IsActive() is first tested.
    if (pulse.firstDelay > 0.0f)
        co_await platform::Wait(pulse.firstDelay);
    else
        co_await platform::NextFrame();
    while (button->IsActive()) {
        button->ChangeScale(glm::vec3(1.0f), glm::vec3(pulse.pulseFactor), pulse.pulseDuration);
        if (shine) shine->ShowKagayaki(pulse.shineSize, 1.0f, pulse.shineDuration);
        co_await platform::Wait(pulse.period);
    }
}

}  // namespace Vornik
