#pragma once
// The gear on the title screen: a tap opens the settings menu (the toggles slide out below it, or
// a pop-up window appears) and turns the gear a quarter; another tap closes it.
#include <vector>

#include "platform/ui/PointerEvents.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class SettingIcon : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(SettingIcon)
    static constexpr float kTurnDuration = 0.25f;
    static constexpr float kOpenAngle = 90.0f;
    static constexpr float kButtonSpacing = 100.0f;
    static constexpr float kSecondButtonSpacing = 130.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnPointerClick(const platform::ui::PointerEventData& e) override;

    void OnClick() { ChangeMode(); }
    void ChangeMode();
    void Show() override;
    void Hide() override;
    bool IsShown() const { return isShown; }

    platform::Ref<platform::SceneObject> iconListParent;
    std::vector<platform::Ref<ButtonParts>> iconList;
    platform::Ref<platform::SceneObject> languageParent;
    std::vector<platform::Ref<ButtonParts>> iconList2;
    platform::Ref<ImageParts> window;

  private:
    void Turn(float angle);
    bool isShown = false;
};

}  // namespace Vornik
