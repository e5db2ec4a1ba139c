/*
 * Computes an element's rectangle from its anchors, pivot and size, and keeps it in step with the
 * position of its Transform. Push writes the position that follows from the layout and remembers
 * it; Pull compares the Transform with that memory and takes a move made directly on it over into
 * the anchored position. The setters therefore pull, change their value and push, in that order.
 * Sizes depend on the parent, so EnsureLayout works from the root down before positions are turned
 * into screen coordinates. A root canvas is the exception: its size comes from the Canvas, and
 * Pull and Push leave it alone.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

PLATFORM_COMPONENT(RectTransform)

namespace {
// Grows on creation, loading and calls to the setters, even when the value stays the same, but not
// on layout passes. Comparing two readings tells whether such a change happened on this thread.
thread_local unsigned long layoutChanges = 0;
}  // namespace

unsigned long RectTransform::LayoutChangeCount() { return layoutChanges; }
void RectTransform::NoteLayoutChanged() { ++layoutChanges; }

void RectTransform::OnCreate() {
    transform().WatchChanges();
    NoteLayoutChanged();
    EnsureLayout();
}

void RectTransform::Fields(FieldVisitor& v) {
    // Takes up a move made directly on the Transform first, so that the saved anchored position
    // includes it.
    if (!v.loading()) Pull();
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    v("anchoredPosition", anchoredPosition_);
    if (v.loading()) {
        written_.reset();  // the loaded anchored position wins over the node's position
        // Clearing the stamp discards the record of the layout done before loading, whose inputs
        // may no longer hold.
        layoutStamp_ = {};
        transform().WatchChanges();
        NoteLayoutChanged();
    }
}

bool RectTransform::DrivenByCanvas() const {
    auto* c = gameObject()->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

glm::vec2 RectTransform::ParentSize() const {
    auto* p = parentRect();
    return p ? p->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ParentMin() const {
    auto* p = parentRect();
    // The parent's lower left corner in its own space, whose origin is its pivot: size (200, 100)
    // with a centred pivot gives (-100, -50).
    return p ? -p->pivot() * p->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentSize(), ParentMin());
}

glm::vec2 RectTransform::AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentMin) const {
    // Finds the pivot's place between the anchors. Anchors 0.2 and 0.6 with pivot 0.25 give 0.3;
    // in a parent 200 wide starting at -100, the reference is -40.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentMin + parentSize * anchor;
}

glm::vec2 RectTransform::size() const {
    if (DrivenByCanvas()) return gameObject()->GetComponent<Canvas>()->size();
    // Climbs through the parents, as ParentSize asks the parent for its own size. Anchors 0 and 1
    // in a parent 200 wide with a sizeDelta of -20 give a width of 180.
    return (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_;
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
    if (DrivenByCanvas()) return gameObject()->GetComponent<Canvas>()->size();
    // The same sum with the parent's size handed in, which spares the climb.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot_ * s, s};
}

void RectTransform::Pull() const {
    // Before the first Push after creation or loading there is no written position to compare
    // with, so the Transform's position is not taken for a move.
    if (DrivenByCanvas() || !written_) return;
    const glm::vec3& local = transform().localPosition();
    const glm::vec2 now(local.x, local.y);
    // An exact comparison is enough, because Push remembers the same floats it wrote.
    if (now == *written_) return;
    // With an anchor reference of 50, moving the Transform to 80 makes the anchored position 30.
    anchoredPosition_ = now - AnchorReference();
    written_ = now;
}

void RectTransform::Push() {
    if (DrivenByCanvas()) return;
    const glm::vec2 parentSize = ParentSize(), parentMin = ParentMin();
    const glm::vec2 target = AnchorReferenceIn(parentSize, parentMin) + anchoredPosition_;
    const glm::vec3& local = transform().localPosition();
    // Writing only on a difference leaves an unmoved Transform untouched; z is not part of the
    // layout and is kept.
    if (local.x != target.x || local.y != target.y)
        transform().SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
    // The version is read after the write above, so that this write does not itself count as a
    // change in ApplyLayoutIn.
    layoutStamp_ = {transform().version(), parentSize, parentMin};
}

void RectTransform::ApplyLayout() {
    Pull();
    Push();
}

void RectTransform::ApplyLayoutIn(glm::vec2 parentSize, glm::vec2 parentMin) {
    transform().WatchChanges();
    // Unchanged: the Transform still holds what Push wrote (so Pull has no move to take up), and
    // Push would write the same again.
    if (layoutStamp_.transformVersion == transform().version() && layoutStamp_.parentSize == parentSize &&
        layoutStamp_.parentMin == parentMin)
        return;
    ApplyLayout();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    NoteLayoutChanged();
    Pull();
    anchoredPosition_ = p;
    Push();
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
    SetAnchors(anchorMin_, a);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    NoteLayoutChanged();
    // Must come before the anchors change: Pull subtracts the reference of the current anchors,
    // and new ones would turn a pending move into a wrong anchored position.
    Pull();
    anchorMin_ = min;
    anchorMax_ = max;
    Push();
}

void RectTransform::SetPivot(glm::vec2 p) {
    NoteLayoutChanged();
    Pull();
    pivot_ = p;
    Push();
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    NoteLayoutChanged();
    Pull();
    sizeDelta_ = s;
    Push();
}

void RectTransform::SetSize(glm::vec2 s) {
    // Subtracts the part that the anchors contribute. For a width of 180 with anchors 0 and 1 in a
    // parent 200 wide, sizeDelta becomes -20.
    SetSizeDelta(s - (anchorMax_ - anchorMin_) * ParentSize());
}

glm::vec2 RectTransform::offsetMin() const {
    // Distance from the lower left anchor to the lower left corner. An anchored position of 0,
    // sizeDelta -20 and pivot 0.5 give 10, and offsetMax gives -10.
    return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    NoteLayoutChanged();
    const glm::vec2 offset = v - offsetMin();
    Pull();
    // Moves the lower left corner while the upper right one stays. Going from 10 to 30 with pivot
    // 0.5 takes sizeDelta from -20 to -40 and the position from 0 to 10, so offsetMax is still
    // -10.
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    Push();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    NoteLayoutChanged();
    const glm::vec2 offset = v - offsetMax();
    Pull();
    sizeDelta_ += offset;
    // The position shifts by the pivot's share of the growth, which holds the lower left corner
    // still.
    anchoredPosition_ += offset * pivot_;
    Push();
}

void RectTransform::EnsureLayout() const {
    std::vector<RectTransform*> chain;
    Canvas* canvas = nullptr;
    // Collects the rectangles from this element upwards and stops at the enabled root canvas;
    // without one, it goes on to the topmost Transform.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (rt) chain.push_back(rt);
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
            canvas = c;
            break;
        }
    }
    if (canvas) canvas->PlaceOnScreen();
    // Walks the chain backwards, parents first, because a child's position is worked out from its
    // parent's size.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}

void RectTransform::GetWorldCorners(glm::vec2 out[4]) const {
    // Brings the Transforms up to date before the matrix is read; otherwise the corners could
    // reflect an older layout.
    EnsureLayout();
    const Rect r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const {
    EnsureLayout();
    const glm::mat4 m = transform().localToWorldMatrix();
    // Solve the 2D part: the canvas plane is z = 0 in world and in every element's space.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(a);
    // An element scaled to zero on an axis cannot be mapped back, so there is no local point.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
    // Takes off the translation first, then undoes rotation and scale.
    return glm::inverse(a) * (screen - glm::vec2(m[3]));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    auto local = ScreenToLocal(screen);
    // An element that cannot be mapped contains no point, so it catches no touches.
    return local && rect().Contains(*local);
}

}  // namespace platform::ui
