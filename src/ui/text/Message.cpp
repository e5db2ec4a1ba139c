/*
 * Floats a text with a single tween that drives both its colour and its height. OnCreate records
 * the resting place that the rise is measured from, so it has to run before Display.
 */
#include "ui/text/Message.h"

namespace Vornik {

PLATFORM_COMPONENT(Message)

void Message::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("colorCurve", colorCurve);
}

void Message::OnCreate() {
    TextParts::OnCreate();
    initPos = transform().localPosition();
}

void Message::Display(const std::string& text, float duration) {
    MoveLocalPosition(glm::vec2(initPos));
    Show();
    UpdateText(text);
    platform::AnimationCurve fade = colorCurve ? *colorCurve : platform::AnimationCurve();
    platform::AnimationCurve rise = movementCurve ? *movementCurve : platform::AnimationCurve();
    glm::vec4 clear(initColor.r, initColor.g, initColor.b, 0.0f);
    UiTween::Start(*this, displayCor, Raise(duration), [this, fade, rise, clear](float rate) {
        ChangeTextColor(UiTween::Lerp(initColor, clear, UiTween::Evaluate(&fade, rate)));
        // With initPos.y at 200, a curve value of 0 puts the text at 50 and a value of 1 at 200.
        glm::vec3 from = initPos - glm::vec3(0.0f, kRise, 0.0f);
        transform().SetLocalPosition(UiTween::Lerp(from, initPos, UiTween::Evaluate(&rise, rate)));
        if (rate >= 1.0f) Hide();
    });
}

}  // namespace Vornik
