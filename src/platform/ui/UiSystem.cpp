/*
 * Runs the UI's step before each draw: headless runs normally only update layout, while other runs
 * refill a draw list from the root canvases.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

UiSystem* UiSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<UiSystem>() : nullptr;
}

void UiSystem::DrawAll(UiDrawList& list) {
    list.Clear();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) c->Draw(list);
}

void UiSystem::OnBeforeDraw() {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    if (e->headless() && !drawWhenHeadless_) {
        Canvas::RootCanvasesInDrawOrder(roots_);
        for (Canvas* c : roots_) c->UpdateLayout();
        return;
    }
    Renderer* renderer = e->GetModule<Renderer>();
    // Without a Renderer module the quads go to own_, which drawList() hands out.
    DrawAll(renderer ? renderer->uiDrawList() : own_);
}

}  // namespace platform::ui
