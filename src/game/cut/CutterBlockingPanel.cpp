/*
 * Turns the rope cutter off when the panel is activated and on when it is deactivated, each time
 * after the base panel's own work. With no cutter found, only the panel changes.
 */
#include "game/cut/CutterBlockingPanel.h"

#include "game/cut/FixCutter.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"

void CutterBlockingPanel::Fields(platform::FieldVisitor& v) {
    Vornik::Panel::Fields(v);
    v("fixCutter", fixCutter);
}

FixCutter* CutterBlockingPanel::Cutter() {
    // The result is kept in the field, so the scene is searched again only while the reference is
    // empty.
    if (!fixCutter) fixCutter = platform::ActiveScene().FindObjectOfType<FixCutter>(true);
    return fixCutter.get();
}

void CutterBlockingPanel::Activate() {
    Vornik::Panel::Activate();
    if (auto* cutter = Cutter()) cutter->UpdateCutState(false);
}

void CutterBlockingPanel::Deactivate() {
    Vornik::Panel::Deactivate();
    if (auto* cutter = Cutter()) cutter->UpdateCutState(true);
}
