#pragma once
// Pointer events of the UI. A component receives them by deriving from the handler interfaces;
// the event system sends each event to the nearest object, from the touched graphic up through its
// parents, that has a handler for it (so a press on a button's label reaches the button, and a
// drag on a page's button reaches the scroll view that holds the page).
#include <glm/glm.hpp>

namespace platform {
class SceneObject;
}

namespace platform::ui {

struct PointerEventData {
    glm::vec2 position{0.0f};        // screen pixels, origin at the bottom left
    glm::vec2 pressPosition{0.0f};   // where the press began
    glm::vec2 delta{0.0f};           // motion since the last event
    SceneObject* pressed = nullptr;  // object that took the press (null once a drag took it over)
    SceneObject* hit = nullptr;      // topmost touch target under the pointer now
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    // The press ended (or a drag took it over), wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    // Press and release both on this object, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace platform::ui
