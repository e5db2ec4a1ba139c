#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle:
//   size   = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot  = parent point at lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The element's Transform carries the result: its local position is the pivot point in the
// parent's space (so the Transform's setters move the element and the anchored position follows),
// and its local scale and z rotation scale and turn the rectangle about the pivot (tweens use them).
// Under a screen-space canvas, world space is screen pixels with the origin at the bottom left.
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace platform::ui {

class Canvas;

// A rectangle: position of its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
  public:
    PLATFORM_COMPONENT_NAME(RectTransform)
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override { NoteLayoutChanged(); }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s);
    void SetAnchoredPosition(glm::vec2 p);

    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // Size in the parent's units, and the rectangle in the element's own space (pivot at 0, 0).
    glm::vec2 size() const;
    Rect rect() const;
    // Sets the size, keeping the anchors (changes sizeDelta).
    void SetSize(glm::vec2 size);

    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(glm::vec2 out[4]) const;
    // Screen point to the element's own space; nullopt when the element is scaled to nothing.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The parent's rectangle (the canvas's for a top element), and the root canvas above.
    RectTransform* parentRect() const;
    Canvas* rootCanvas() const;

    // Writes the layout into the Transform after the parent changed size (canvas layout pass),
    // first taking up a move made through the Transform.
    void ApplyLayout();
    // The layout pass's form, given the parent rectangle's size and lower-left corner (as
    // ParentSize() and ParentMin() would find them): does nothing when neither they nor the Transform
    // changed since the layout was last written, since ApplyLayout would then change nothing.
    void ApplyLayoutIn(glm::vec2 parentSize, glm::vec2 parentMin);
    // size() for the given parent size.
    glm::vec2 SizeIn(glm::vec2 parentSize) const;
    // Places the root canvas and lays out the chain from it down to this element.
    void EnsureLayout() const;

    // Counts the changes on this thread that a layout pass must see besides moved Transforms: a
    // rectangle's anchors, pivot or size set, a rectangle or canvas come or gone. With the moves of
    // the elements' Transforms (Transform::WatchedChangeCount) it tells a canvas its layout still holds.
    static unsigned long LayoutChangeCount();
    static void NoteLayoutChanged();

  private:
    glm::vec2 AnchorReference() const;  // in the parent's space
    glm::vec2 AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentMin) const;
    glm::vec2 ParentSize() const;
    glm::vec2 ParentMin() const;
    void Pull() const;
    void Push();
    bool DrivenByCanvas() const;

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable std::optional<glm::vec2> written_;  // local x, y last written to the Transform
    // What the layout was last written from: the Transform's version after the write and the parent
    // rectangle it was laid out in.
    struct Written {
        unsigned long transformVersion = ~0ul;
        glm::vec2 parentSize{0.0f}, parentMin{0.0f};
    };
    Written layoutStamp_;
};

}  // namespace platform::ui
