/*
 * Feeds pointer readings through a small state machine: Process opens a gesture with Press,
 * follows it with Move and closes it with Release, which ends in Reset. Press ray casts once and
 * remembers which objects take the press and the drag, so later events go to those objects even
 * when the pointer has left them. The remembered objects are held as Refs and fetched again before
 * use, because a handler may destroy them between events. Events go out through Send, while
 * FindHandler picks the receiver by climbing from the graphic that was hit.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

template <class H>
bool HasHandler(const SceneObject* obj) {
    for (auto& c : obj->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !obj->IsDestroyed()) return true;
    return false;
}

// The nearest object from `from` up through its parents with a handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    // An object whose handler is disabled counts as having none, so the climb goes on to its
    // parent.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to every live handler of kind H on the object; handlers may deactivate or destroy things.
template <class H, class F>
void Send(SceneObject* obj, F&& fn) {
    if (!obj || !obj->activeInHierarchy()) return;
    // The targets are collected before the first call, since a handler may change the component
    // list that is being walked.
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        // Checked just before the call, because an earlier handler in this loop may have disabled
        // or destroyed this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(c));
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<EventSystem>() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // Layout is brought up to date first, so the hit tests use the rectangles as they stand
        // now.
        canvas->UpdateLayout();
        canvas->Visit([&](SceneObject* obj, const GroupState& state) {
            // Skips the graphics of this object alone; the visit itself carries on with the
            // others.
            if (!state.blocksRaycasts) return;
            for (auto* g : obj->GetComponents<Graphic>()) {
                if (!g->enabled() || !g->raycastTarget) continue;
                auto* rt = g->rectTransform();
                if (rt && rt->ContainsScreenPoint(screen)) hits.push_back(g);
            }
        });
    }
    // The hits were gathered in draw order, and callers such as Raycast take the front one as the
    // topmost.
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

SceneObject* EventSystem::Raycast(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::OnBeforeUpdate() {
    Engine* e = Engine::TryCurrent();
    Input* input = e ? e->GetModule<Input>() : nullptr;
    if (!input) return;
    input->Update();  // the reading of this frame, whichever module runs first
    Process(input->phase(), input->lastPosition());
}

PointerEventData EventSystem::Data(glm::vec2 p) const {
    PointerEventData d;
    d.position = p;
    d.pressPosition = pressPosition_;
    // Measured from the previous reading, so lastPosition_ must be updated after the event data is
    // built. The hit field stays null here; Press and Release fill it in.
    d.delta = p - lastPosition_;
    d.pressed = press_.get();
    return d;
}

void EventSystem::Process(TouchPhase phase, glm::vec2 position) {
    switch (phase) {
        case TouchPhase::Began:
            // A new press while one is still open closes the old one at its last known position,
            // without a click, so its handlers still get their up and end-drag events.
            if (pressing_) Release(lastPosition_, false);
            Press(position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Readings without an open press are ignored. After a scene unload has reset the
            // state, the rest of that gesture does nothing until the next Began.
            if (pressing_) Move(position);
            break;
        case TouchPhase::Ended:
            if (pressing_) Release(position, true);
            break;
        case TouchPhase::Canceled:
            if (pressing_) Release(position, false);
            break;
        case TouchPhase::None:
            break;
    }
}

void EventSystem::Press(glm::vec2 p) {
    // Clears the previous gesture but not pressOverUi_, which keeps its answer after the release
    // until the next press overwrites it.
    Reset();
    pressing_ = true;
    pressPosition_ = lastPosition_ = p;
    SceneObject* hit = Raycast(p);
    pressOverUi_ = hit != nullptr;
    rawPress_ = hit;
    eligibleForClick_ = true;
    SceneObject* down = FindHandler<PointerDownHandler>(hit);
    // The nearest down handler takes the press, and a click handler is looked for when there is
    // none. Release compares against this object, so a click handler further up than the down
    // handler is not clicked.
    press_ = down ? down : FindHandler<PointerClickHandler>(hit);
    // Looked up separately from the press, so a button can hold the press while a scroll view
    // above it waits for a drag.
    drag_ = FindHandler<DragHandler>(hit);
    PointerEventData d = Data(p);
    d.hit = hit;
    if (down) Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(glm::vec2 p) {
    PointerEventData d = Data(p);
    // Distance is taken from the press point, so slow movement adds up over several readings. With
    // a threshold of 10, a press at (100, 100) and a reading at (106, 108) are exactly 10 apart
    // and start the drag.
    if (SceneObject* drag = drag_.get();
        drag && !dragging_ && glm::distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        // A drag that belongs to something else (a scroll view) ends the press of what is under it.
        if (press_.get() != drag) {
            if (SceneObject* pressed = press_.get())
                Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
            eligibleForClick_ = false;
            press_.reset();
            d.pressed = nullptr;
        }
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(d); });
    } else if (dragging_ && p != lastPosition_) {
        if (SceneObject* drag2 = drag_.get()) Send<DragHandler>(drag2, [&](DragHandler& h) { h.OnDrag(d); });
    }
    // Updated after the handlers have run, so the delta they saw spans the whole step since the
    // previous reading.
    lastPosition_ = p;
}

void EventSystem::Release(glm::vec2 p, bool canClick) {
    // The last stretch of movement is delivered as a drag before the gesture ends, so the dragged
    // content reaches the release position.
    if (dragging_ && p != lastPosition_)
        if (SceneObject* drag = drag_.get())
            Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(Data(p)); });
    PointerEventData d = Data(p);
    // A cancelled gesture skips the ray cast, and its handlers see a null hit.
    SceneObject* hit = canClick ? Raycast(p) : nullptr;
    d.hit = hit;
    SceneObject* pressed = press_.get();
    if (pressed) Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    // The click handler is looked up afresh from the release point. Pressing a button's label and
    // releasing on its icon both resolve to the button and click it, while releasing over another
    // target does not.
    if (pressed && canClick && eligibleForClick_ && FindHandler<PointerClickHandler>(hit) == pressed)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    if (dragging_)
        if (SceneObject* drag = drag_.get()) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(d); });
    // Comes last, so handlers that ask for pressedObject or dragging during these events still see
    // the gesture.
    Reset();
}

void EventSystem::Reset() {
    press_.reset();
    drag_.reset();
    rawPress_.reset();
    pressing_ = false;
    eligibleForClick_ = false;
    dragging_ = false;
}

}  // namespace platform::ui
