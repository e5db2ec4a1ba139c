#pragma once
// The part of ImageParts and RawImageParts that is the same for any coloured UI widget: show and
// hide toggle the widget, the colour and its tweens, and whether it catches touches.
#include "platform/core/Asset.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ui/parts/UiParts.h"
#include "ui/parts/UiTween.h"

namespace Vornik {

template <class Widget>
class GraphicParts : public UiParts {
  public:
    void Fields(platform::FieldVisitor& v) override {
        UiParts::Fields(v);
        v("imageColorCurve", imageColorCurve);
    }
    void OnCreate() override {
        image_ = gameObject()->template GetComponent<Widget>();
        UiParts::OnCreate();
    }

    void Show() override { SetWidgetEnabled(true); }
    void Hide() override { SetWidgetEnabled(false); }

    using UiParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override {
        if (image_) image_->color = color;
    }
    // Colour tweens.
    TweenHandle ChangeColor(const glm::vec4& from, const glm::vec4& idealColor, float duration,
                            Action onFinish = nullptr) {
        startColor = from;
        endColor = idealColor;
        platform::AnimationCurve shape = imageColorCurve ? *imageColorCurve : platform::AnimationCurve();
        return UiTween::Start(
            *this, colorCor, Raise(duration),
            [this, shape](float rate) {
                if (image_) image_->color = UiTween::Lerp(startColor, endColor, UiTween::Evaluate(&shape, rate));
            },
            std::move(onFinish));
    }
    TweenHandle ChangeColor(const glm::vec4& idealColor, float duration) {
        return ChangeColor(CurrentColor(), idealColor, duration);
    }

    void UpdateRaycastTarget(bool catches) {
        if (Widget* w = Find()) w->raycastTarget = catches;
    }
    glm::vec4 CurrentColor() const { return image_ ? image_->color : glm::vec4(1.0f); }
    Widget* image() const { return image_.get(); }

    glm::vec4 startColor{1.0f}, endColor{1.0f};
    platform::Asset<platform::AnimationCurve> imageColorCurve;

  protected:
    // The widget, looked up again when asked before the creation hook ran.
    Widget* Find() {
        if (!image_) image_ = gameObject()->template GetComponent<Widget>();
        return image_.get();
    }
    void SetWidgetEnabled(bool enabled) {
        if (Widget* w = Find()) w->SetEnabled(enabled);
    }

    platform::Ref<Widget> image_;
    TweenHandle colorCor;
};

}  // namespace Vornik
