/*
 * Drives a text mesh found on the object or below it. Plain setters write to the mesh at once; the
 * timed colour changes store their ends in startColor and endColor and meet in AnimateColor, whose
 * steps read those members. Without a mesh the writes do nothing and the colour reads as white.
 */
#include "ui/text/WorldText.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextMesh.h"

namespace Vornik {

PLATFORM_COMPONENT(WorldText)

void WorldText::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("colorCurve", colorCurve);
}

void WorldText::OnCreate() {
    textMesh = gameObject()->GetComponentInChildren<platform::TextMesh>(true);
    MapObject::OnCreate();
}

void WorldText::UpdateText(const std::string& text) {
    if (textMesh) textMesh->text = text;
}

void WorldText::UpdateFontSize(int size) {
    if (textMesh) textMesh->fontSize = size;
}

glm::vec4 WorldText::MyColor() const {
    return textMesh ? textMesh->color : glm::vec4(1.0f);
}

void WorldText::ChangeColor(const glm::vec4& color) {
    if (textMesh) textMesh->color = color;
}

// Starts from the colour now on the mesh, which may be one a running tween has reached.
void WorldText::ChangeColor(const glm::vec4& idealColor, float duration, OnFinish onFinish) {
    ChangeColor(MyColor(), idealColor, duration, std::move(onFinish));
}

void WorldText::ChangeColor(const glm::vec4& start, const glm::vec4& idealColor, float duration,
                            OnFinish onFinish) {
    startColor = start;
    endColor = idealColor;
    // Applied here so that the start colour does not wait for the tween's first step.
    ChangeColor(start);
    AnimateColor(colorCurve, duration, std::move(onFinish));
}

void WorldText::ChangeColor(const platform::AnimationCurve& curve, const glm::vec4& idealColor, float duration,
                            OnFinish onFinish) {
    startColor = MyColor();
    endColor = idealColor;
    AnimateColor(curve, duration, std::move(onFinish));
}

void WorldText::AnimateColor(const platform::AnimationCurve& curve, float duration, OnFinish onFinish) {
    // A new colour tween replaces the running one, whose finishing action is then never called.
    StopRoutine(colorCor);
    // The driver is handed a positive duration even when the caller asks for zero or less.
    colorCor = StartRoutine(TweenDriver(
        duration > 0.0f ? duration : 0.001f, curve,
        [this](const platform::AnimationCurve& c, float rate) {
            // glm::mix does not clamp: a curve value of 0.25 goes a quarter of the way, and one
            // above 1 passes endColor.
            ChangeColor(glm::mix(startColor, endColor, c.Evaluate(rate)));
        },
        std::move(onFinish)));
}

}  // namespace Vornik
