#pragma once
// The UI's part of the frame, after the late hooks: lays out every canvas (so Transforms follow
// their rectangles) and, in window runs, refills the renderer's UI draw list with every root
// canvas in drawing order. Headless runs lay out but draw nothing unless asked (tests).
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/UiDrawList.h"

namespace platform::ui {

class Canvas;

class UiSystem : public EngineModule {
  public:
    const char* ModuleName() const override { return "UI"; }
    void OnBeforeDraw() override;

    static UiSystem* Current();

    // Fill a draw list in headless runs too (into the renderer's when there is one, else drawList()).
    void SetDrawWhenHeadless(bool draw) { drawWhenHeadless_ = draw; }
    // The list filled when no renderer takes it.
    const UiDrawList& drawList() const { return own_; }

    // Lays out and draws every root canvas into a list (cleared first).
    static void DrawAll(UiDrawList& list);

  private:
    bool drawWhenHeadless_ = false;
    std::vector<Canvas*> roots_;  // kept between frames
    UiDrawList own_;
};

}  // namespace platform::ui
