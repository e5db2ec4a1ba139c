#pragma once
// Base of every element of the screen overlay (buttons, icons, texts, gauges, panel contents): one
// life cycle that panels drive (Activate/Deactivate switch the object and its state, Show/Hide only
// its widget), instant placement setters, and tweens of its movement, scale and rotation on the
// driver of UiTween. An element sits on a UI object with a RectTransform.
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Curve.h"
#include "platform/core/Fields.h"
#include "ui/parts/UiTween.h"

namespace platform::ui {
class RectTransform;
}

namespace Vornik {

class UiParts : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(UiParts)
    using Action = std::function<void()>;

    void Fields(platform::FieldVisitor& v) override;
    // Reads the rectangle and its size, marks the element active, hides it when hideOnAwake is set.
    // Subclasses find their widgets first, then call this.
    void OnCreate() override;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void ChangeColor(const glm::vec4& /*color*/) {}
    // Makes the object active, then OnActivate(); nothing when CanActivate() says no.
    virtual void Activate();
    virtual bool CanActivate() { return true; }
    // OnDeactivate(), then makes the object inactive (which stops its tweens).
    virtual void Deactivate();
    virtual void OnActivate() { isActive = true; }
    virtual void OnDeactivate() { isActive = false; }

    bool IsActive() const { return isActive; }
    float Width() const { return width; }
    float Height() const { return height; }
    platform::ui::RectTransform* rectTransform() const;

    // Instant setters.
    void MovePosition(const glm::vec2& idealPos);          // world position (x, y, 0)
    void MovePositionOnAnchor(const glm::vec2& idealPos);  // anchored position
    void MoveLocalPosition(const glm::vec2& idealPos);     // local position (x, y, 0)
    void ChangeScale(const glm::vec3& idealScale);
    void Rotate(const glm::vec3& idealAngle);  // local Euler angles, degrees
    void ChangeSize(const glm::vec2& newSize);
    // Moves the element under `parent`, keeping where it is on the screen.
    void SetParent(platform::Transform* parent);

    glm::vec3 MyLocalPos() const;
    glm::vec3 MyWorldPos() const;
    glm::vec2 MyAnchoredPos() const;
    glm::vec3 LocalScale() const;

    // Movement tweens (of the anchored position, except MoveWorldPosition).
    TweenHandle MovePosition(const glm::vec2& idealPos, float duration, Action onFinish = nullptr);
    TweenHandle MovePosition(const glm::vec2& startPos, const glm::vec2& idealPos, float duration,
                             Action onFinish = nullptr);
    TweenHandle MovePosition(const platform::AnimationCurve& curve, const glm::vec2& idealPos, float duration,
                             Action onFinish = nullptr);
    TweenHandle MoveWorldPosition(const platform::AnimationCurve& curve, const glm::vec2& idealPos,
                                  float duration, Action onFinish = nullptr);
    // Scale tweens.
    TweenHandle ChangeScale(const glm::vec3& idealScale, float duration, Action onFinish = nullptr);
    TweenHandle ChangeScale(const glm::vec3& startScale, const glm::vec3& endScale, float duration,
                            Action onFinish = nullptr);
    // Rotation tweens: to the same x and y, z = idealDeg, Euler angles interpolated as numbers.
    TweenHandle Rotate(float idealDeg, float duration, Action onFinish = nullptr);
    TweenHandle Rotate(const platform::AnimationCurve& curve, float idealDeg, float duration,
                       Action onFinish = nullptr);
    // Stops the movement, scale and rotation tweens (not colour or fill).
    void StopAllTweens();

    // Designer-set.
    bool hideOnAwake = false;
    platform::Asset<platform::AnimationCurve> movementCurve;
    platform::Asset<platform::AnimationCurve> scaleCurve;
    platform::Asset<platform::AnimationCurve> rotationCurve;

    // The running tweens' end points.
    glm::vec2 startPos{0.0f}, endPos{0.0f};
    glm::vec3 startScale{1.0f}, endScale{1.0f};
    glm::vec3 startAngle{0.0f}, endAngle{0.0f};

  protected:
    static float Raise(float duration) { return duration > 0.0f ? duration : kMinTweenDuration; }
    TweenHandle StartMovement(const platform::AnimationCurve* curve, float duration, bool world,
                              Action onFinish);

    // Local Euler angles in 0..360, or as last set by Rotate.
    glm::vec3 CurrentAngles() const;

    bool isActive = false;
    float width = 0.0f, height = 0.0f;
    TweenHandle moveCor, scaleCor, rotateCor;
    glm::vec3 setAngles{0.0f};
    std::optional<glm::quat> setRotation;
};

}  // namespace Vornik
