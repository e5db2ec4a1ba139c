/*
 * Keeps a map from panel type to panel and routes each request to the panel filed under that type.
 * OnCreate fills the map, so requests made before it find nothing. HasPanel guards the lookups
 * that follow it, which is why indexing panelDict afterwards never adds an empty entry.
 */
#include "framework/panel/PanelSwitcher.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(PanelSwitcher)

void PanelSwitcher::OnCreate() {
    SingletonComponent<PanelSwitcher>::OnCreate();
    std::vector<Panel*> found = gameObject()->GetComponentsInChildren<Panel>(true);
    std::stable_sort(found.begin(), found.end(),
                     [](const Panel* a, const Panel* b) { return a->panelType < b->panelType; });
    for (Panel* panel : found) {
        // Activating the object runs its hooks, which could destroy the panel; the reference then
        // reads as empty and nothing is filed.
        platform::Ref<Panel> alive(panel);
        if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
        if (alive) panelDict[panel->panelType] = alive;
    }
}

bool PanelSwitcher::HasPanel(PanelType type) {
    auto it = panelDict.find(type);
    // An entry whose panel is gone counts as missing.
    if (it != panelDict.end() && it->second) return true;
    platform::Log::Error("error. panel switcher hasn't " + PanelTypeName(type) + " panel.");
    return false;
}

Panel* PanelSwitcher::GetPanel(PanelType type) {
    return HasPanel(type) ? panelDict[type].get() : nullptr;
}

void PanelSwitcher::ShowEvent(PanelType type) {
    if (HasPanel(type)) panelDict[type]->Activate();
}

void PanelSwitcher::HideEvent(PanelType type) {
    if (HasPanel(type)) panelDict[type]->Deactivate();
}

void PanelSwitcher::SwitchEvent(PanelType type) {
    // Tested before anything is hidden, so asking for an unfiled type leaves the current screen
    // up.
    if (!HasPanel(type)) return;
    std::vector<Panel*> shown;
    for (auto& [t, panel] : panelDict)
        if (panel && panel->IsActive()) shown.push_back(panel.get());
    for (Panel* panel : shown) panel->Deactivate();
    ShowEvent(type);
}

void PanelSwitcher::AddParts(PanelType type, UiParts* parts) {
    if (HasPanel(type)) panelDict[type]->AddParts(parts);
}

}  // namespace Vornik
