#pragma once
// A screen of the game: a UI object under the main canvas whose UI parts it shows and hides as
// one. The panel switcher files it under its panelType; Show, Hide and Switch go through the
// switcher. A panel starts hidden; its own object stays active, only its parts and background
// are switched.
#include <vector>

#include "framework/panel/PanelType.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/parts/UiParts.h"

namespace Vornik {

class Panel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Panel)

    void Fields(platform::FieldVisitor& v) override;
    // Takes the image on the panel object as background and gathers the parts among its active
    // children.
    void OnCreate() override;
    // Every panel starts hidden (unless it was shown before its first frame).
    void OnStart() override;
    virtual void Activate();
    virtual void Deactivate();

    void AddParts(UiParts* parts);
    void Hide();
    void Show();
    void Switch();

    bool IsActive() const { return isActive; }

    PanelType panelType = PanelType::Title;
    std::vector<platform::Ref<UiParts>> partsList;
    platform::Ref<platform::ui::Image> background;

  protected:
    void SetShown(bool shown);
    bool isActive = false;
    bool activatedBeforeStart = false;
};

}  // namespace Vornik
