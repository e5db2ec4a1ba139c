#pragma once
// Turns the Input module's pointer into UI events, once per frame after the start hooks (so a panel
// shown by a start hook already takes a press of the scene's first frame). A press goes to the
// topmost touch target under the pointer (the last one drawn): enabled graphics with
// raycastTarget set, inside canvases and groups that block raycasts. Whatever is below it gets
// nothing, even when the topmost target has no handler. A click needs the press and the release
// on the same handler and no drag in between; moving past dragThreshold pixels starts a drag,
// which takes the press away from a button when a scroll view above it handles the drag.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchPhase.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Graphic;

class EventSystem : public EngineModule {
  public:
    const char* ModuleName() const override { return "EventSystem"; }
    void OnBeforeUpdate() override;
    void OnSceneUnload() override { Reset(); }

    // The module of the current engine, or null.
    static EventSystem* Current();

    float dragThreshold = 10.0f;  // pixels

    // Touch targets under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    // The object of the topmost touch target under a screen point, or null.
    static SceneObject* Raycast(glm::vec2 screen);

    // Handles one pointer reading (the module calls it with the Input module's reading).
    void Process(TouchPhase phase, glm::vec2 position);

    // The object that took the current press, if any; whether the press began over a touch target.
    SceneObject* pressedObject() const { return press_.get(); }
    bool pressBeganOverUi() const { return pressOverUi_; }
    bool dragging() const { return dragging_; }

  private:
    void Press(glm::vec2 p);
    void Move(glm::vec2 p);
    void Release(glm::vec2 p, bool canClick);
    void Reset();
    PointerEventData Data(glm::vec2 p) const;

    Ref<SceneObject> press_, drag_, rawPress_;
    bool pressing_ = false;
    bool pressOverUi_ = false;
    bool eligibleForClick_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0.0f}, lastPosition_{0.0f};
};

}  // namespace platform::ui
