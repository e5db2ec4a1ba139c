#pragma once
// A button of the overlay. A click (press and release on it) plays the press animation - the face
// (buttonImage) swells to 1.15 over 0.125 s - and takes effect when that tween completes, so two
// taps within the press give one OnClick. isOnlyOnce buttons stop catching touches after a click.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class ButtonParts : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(ButtonParts)
    static constexpr float kPressScale = 1.15f;
    static constexpr float kPressDuration = 0.125f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Raised by every button's click, before its press animation: the game plays its click sound
    // from here, so every button clicks without knowing the game's sounds.
    static platform::Event<>& AnyClick();

    // The UI's click.
    void OnPointerClick(const platform::ui::PointerEventData& e) override;
    virtual void OnButtonClick();
    virtual void PlayAnimation();
    // Runs the bound onClick actions; subclasses put their own action here.
    virtual void OnClick();
    virtual void Ignore();
    virtual void Enable();

    void Show() override;
    void Hide() override;
    using ImageParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override;

    platform::Ref<ImageParts> buttonImage;
    bool isOnlyOnce = false;
    bool useAniamtion = true;
    platform::Event<> onClick;

  protected:
    platform::Ref<platform::ui::CanvasGroup> group_;
};

}  // namespace Vornik
