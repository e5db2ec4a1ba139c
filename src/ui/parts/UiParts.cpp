/*
 * Places an overlay element and animates its position, scale and rotation. The tween methods first
 * store their end points in members, then hand UiTween a step that reads those members each frame
 * and calls the matching instant setter. Position, scale and rotation have one channel each, so a
 * new tween replaces only the one of its own kind. Activation and deactivation wrap the virtual
 * hooks around switching the object.
 */
#include "ui/parts/UiParts.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Vornik {

PLATFORM_COMPONENT(UiParts)

void UiParts::Fields(platform::FieldVisitor& v) {
    v("hideOnAwake", hideOnAwake);
    v("movementCurve", movementCurve);
    v("scaleCurve", scaleCurve);
    v("rotationCurve", rotationCurve);
}

void UiParts::OnCreate() {
    if (auto* rect = rectTransform()) {
        glm::vec2 size = rect->size();
        width = size.x;
        height = size.y;
    }
    isActive = true;
    // Hide() is virtual and may need the subclass's widget, hence the rule that subclasses find it
    // first. The element still counts as active while hidden.
    if (hideOnAwake) Hide();
}

platform::ui::RectTransform* UiParts::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<platform::ui::RectTransform>() : nullptr;
}

void UiParts::Activate() {
    // A refusal leaves both the object and isActive as they were.
    if (!CanActivate()) return;
    gameObject()->SetActive(true);
    OnActivate();
}

void UiParts::Deactivate() {
    // The hook runs while the object is still active, so an override can still work on it.
    OnDeactivate();
    gameObject()->SetActive(false);
}

// ---- instant setters ----

void UiParts::MovePosition(const glm::vec2& idealPos) {
    transform().SetPosition(glm::vec3(idealPos, 0.0f));
}

void UiParts::MovePositionOnAnchor(const glm::vec2& idealPos) {
    if (auto* rect = rectTransform()) rect->SetAnchoredPosition(idealPos);
}

void UiParts::MoveLocalPosition(const glm::vec2& idealPos) {
    transform().SetLocalPosition(glm::vec3(idealPos, 0.0f));
}

void UiParts::ChangeScale(const glm::vec3& idealScale) {
    transform().SetLocalScale(idealScale);
}

void UiParts::Rotate(const glm::vec3& idealAngle) {
    transform().SetLocalEulerAngles(idealAngle);
    // The angles are kept together with the rotation they produced, so that CurrentAngles can tell
    // whether they still describe the object.
    setAngles = idealAngle;
    setRotation = transform().localRotation();
}

glm::vec3 UiParts::CurrentAngles() const {
    // A quaternion forgets whether it was made from 350 or -10 degrees; the angles last set do not.
    if (setRotation && *setRotation == transform().localRotation()) return setAngles;
    // Reached when the rotation was never set through Rotate or has since been changed elsewhere.
    // Negative angles are then raised by a full turn, so -90 reads as 270.
    glm::vec3 e = transform().localEulerAngles();
    for (int i = 0; i < 3; ++i)
        if (e[i] < 0.0f) e[i] += 360.0f;
    return e;
}

void UiParts::ChangeSize(const glm::vec2& newSize) {
    if (auto* rect = rectTransform()) rect->SetSize(newSize);
    width = newSize.x;
    height = newSize.y;
}

void UiParts::SetParent(platform::Transform* parent) {
    transform().SetParent(nullptr, true);
    transform().SetParent(parent, true);
}

glm::vec3 UiParts::MyLocalPos() const {
    return transform().localPosition();
}
glm::vec3 UiParts::MyWorldPos() const {
    return transform().position();
}
glm::vec2 UiParts::MyAnchoredPos() const {
    auto* rect = rectTransform();
    // Without a RectTransform the local x and y stand in for the anchored position.
    return rect ? rect->anchoredPosition() : glm::vec2(transform().localPosition());
}
glm::vec3 UiParts::LocalScale() const {
    return transform().localScale();
}

// ---- tweens ----

TweenHandle UiParts::StartMovement(const platform::AnimationCurve* curve, float duration, bool world,
                                   Action onFinish) {
    // Copied because the tween outlives this call and the caller's curve may not. Without a curve
    // a default one is used, and Evaluate returns the plain rate when a curve has no keys.
    platform::AnimationCurve shape = curve ? *curve : platform::AnimationCurve();
    // The first step runs inside Start, so startPos and endPos must be set before this point.
    // Raise turns a duration of 0 into 0.001, since the driver divides by it.
    return UiTween::Start(
        *this, moveCor, Raise(duration),
        [this, shape, world](float rate) {
            glm::vec2 p = UiTween::Lerp(startPos, endPos, UiTween::Evaluate(&shape, rate));
            if (world)
                MovePosition(p);
            else
                MovePositionOnAnchor(p);
        },
        std::move(onFinish));
}

TweenHandle UiParts::MovePosition(const glm::vec2& idealPos, float duration, Action onFinish) {
    startPos = MyAnchoredPos();
    endPos = idealPos;
    return StartMovement(movementCurve.get(), duration, false, std::move(onFinish));
}

TweenHandle UiParts::MovePosition(const glm::vec2& from, const glm::vec2& idealPos, float duration,
                                  Action onFinish) {
    // Applied directly as well, so the element stands at `from` even if its object is inactive and
    // no tween starts.
    MovePositionOnAnchor(from);
    startPos = from;
    endPos = idealPos;
    return StartMovement(movementCurve.get(), duration, false, std::move(onFinish));
}

TweenHandle UiParts::MovePosition(const platform::AnimationCurve& curve, const glm::vec2& idealPos,
                                  float duration, Action onFinish) {
    startPos = MyAnchoredPos();
    endPos = idealPos;
    return StartMovement(&curve, duration, false, std::move(onFinish));
}

TweenHandle UiParts::MoveWorldPosition(const platform::AnimationCurve& curve, const glm::vec2& idealPos,
                                       float duration, Action onFinish) {
    // Start and end are world coordinates here, but the tween still uses moveCor, so it and an
    // anchored movement replace each other.
    startPos = glm::vec2(MyWorldPos());
    endPos = idealPos;
    return StartMovement(&curve, duration, true, std::move(onFinish));
}

TweenHandle UiParts::ChangeScale(const glm::vec3& idealScale, float duration, Action onFinish) {
    return ChangeScale(LocalScale(), idealScale, duration, std::move(onFinish));
}

TweenHandle UiParts::ChangeScale(const glm::vec3& from, const glm::vec3& to, float duration,
                                 Action onFinish) {
    startScale = from;
    endScale = to;
    platform::AnimationCurve shape = scaleCurve ? *scaleCurve : platform::AnimationCurve();
    return UiTween::Start(
        *this, scaleCor, Raise(duration),
        [this, shape](float rate) {
            // The one-argument overload is the instant setter, so a step does not start another
            // tween.
            ChangeScale(UiTween::Lerp(startScale, endScale, UiTween::Evaluate(&shape, rate)));
        },
        std::move(onFinish));
}

TweenHandle UiParts::Rotate(float idealDeg, float duration, Action onFinish) {
    platform::AnimationCurve shape = rotationCurve ? *rotationCurve : platform::AnimationCurve();
    return Rotate(shape, idealDeg, duration, std::move(onFinish));
}

TweenHandle UiParts::Rotate(const platform::AnimationCurve& curve, float idealDeg, float duration,
                            Action onFinish) {
    // Uses the angles as last set: after a turn to -10, a turn to 0 covers 10 degrees, whereas
    // starting from 350 it would go almost all the way round.
    startAngle = CurrentAngles();
    endAngle = glm::vec3(startAngle.x, startAngle.y, idealDeg);
    platform::AnimationCurve shape = curve;
    return UiTween::Start(
        *this, rotateCor, Raise(duration),
        [this, shape](float rate) {
            // Component-wise, no shortest path: 350 to 10 degrees turns back through 180.
            Rotate(UiTween::Lerp(startAngle, endAngle, UiTween::Evaluate(&shape, rate)));
        },
        std::move(onFinish));
}

// The element stays at the values its last steps reached, and pending completion actions are
// dropped.
void UiParts::StopAllTweens() {
    UiTween::Stop(moveCor);
    UiTween::Stop(scaleCor);
    UiTween::Stop(rotateCor);
}

}  // namespace Vornik
