#pragma once
// The one place that shows, hides and switches the game's screens by their type. It sits above
// the panels and files every Panel below it when it is created.
#include <map>

#include "framework/core/SingletonComponent.h"
#include "framework/panel/Panel.h"
#include "framework/panel/PanelType.h"

namespace Vornik {

class PanelSwitcher : public SingletonComponent<PanelSwitcher> {
  public:
    PLATFORM_COMPONENT_NAME(PanelSwitcher)

    // Registers, then files the panels below it in ascending panelType (hierarchy order among equal
    // types, a later one replacing an earlier one), activating inactive panel objects so their own
    // hooks run.
    void OnCreate() override;

    // False, with the error "error. panel switcher hasn't <Type> panel.", when none is filed.
    bool HasPanel(PanelType type);
    Panel* GetPanel(PanelType type);
    template <class T>
    T* GetPanel(PanelType type) {
        Panel* panel = GetPanel(type);
        return panel ? dynamic_cast<T*>(panel) : nullptr;
    }

    void ShowEvent(PanelType type);
    void HideEvent(PanelType type);
    // Hides every shown panel, then shows this one (so a shown panel is hidden and shown again).
    void SwitchEvent(PanelType type);
    void AddParts(PanelType type, UiParts* parts);

    const std::map<PanelType, platform::Ref<Panel>>& panels() const { return panelDict; }

  private:
    std::map<PanelType, platform::Ref<Panel>> panelDict;
};

}  // namespace Vornik
