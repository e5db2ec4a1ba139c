/*
 * Shows and hides a screen by switching the UI parts in partsList together with the background
 * image. OnCreate fills the list and AddParts extends it, while isActive records the screen's
 * state apart from that of its object. Show, Hide and Switch only pass the panel's type to the
 * switcher, which calls Activate or Deactivate on the panel filed under that type.
 */
#include "framework/panel/Panel.h"

#include "framework/panel/PanelSwitcher.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace Vornik {

PLATFORM_COMPONENT(Panel)

void Panel::Fields(platform::FieldVisitor& v) {
    v("panelType", panelType);
}

void Panel::OnCreate() {
    background = gameObject()->GetComponent<platform::ui::Image>();
    partsList.clear();
    for (UiParts* parts : gameObject()->GetComponentsInChildren<UiParts>(false))
        partsList.emplace_back(parts);
}

void Panel::OnStart() {
    // A scene that runs the game manager's start before this one must not lose the first screen.
    if (activatedBeforeStart) return;
    Deactivate();
}

void Panel::Activate() {
    // Recorded only ahead of the start hook, so that OnStart knows to skip its hiding.
    if (!started()) activatedBeforeStart = true;
    if (background) background->SetEnabled(true);
    SetShown(true);
    // Copied: an activated part may add parts to the panel.
    auto parts = partsList;
    for (auto& p : parts)
        if (p) p->Activate();
}

void Panel::Deactivate() {
    if (background) background->SetEnabled(false);
    SetShown(false);
    std::vector<UiParts*> active;
    // Gathered first, so a part that changes partsList while being deactivated can't upset the
    // loop.
    for (auto& p : partsList)
        if (p && p->IsActive()) active.push_back(p.get());
    for (UiParts* p : active) p->Deactivate();
}

void Panel::AddParts(UiParts* parts) {
    if (!parts) return;
    // The part's own active state is left as it is.
    partsList.emplace_back(parts);
    parts->SetParent(&transform());
}

void Panel::Hide() {
    if (auto* s = PanelSwitcher::Instance()) s->HideEvent(panelType);
}
void Panel::Show() {
    if (auto* s = PanelSwitcher::Instance()) s->ShowEvent(panelType);
}
void Panel::Switch() {
    if (auto* s = PanelSwitcher::Instance()) s->SwitchEvent(panelType);
}

void Panel::SetShown(bool shown) {
    if (isActive != shown)
        platform::Trace::Write("panel", {{"panel", PanelTypeName(panelType)}, {"shown", shown}});
    isActive = shown;
}

}  // namespace Vornik
