#pragma once
// A horizontal paging view: the content slides sideways inside the viewport and, when the finger
// lifts, snaps to the nearest page (or the next one after a quick flick). Page i sits at the
// normalised position i × horizontalStep, 0 showing the content's left edge at the viewport's
// left edge and 1 its right edge at the viewport's right edge. Snapping runs on real time, so a
// paused game still pages.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class ScrollRect : public Component, public DragHandler {
  public:
    PLATFORM_COMPONENT_NAME(ScrollRect)
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this element's own rectangle
    int horizontalPages = 1;
    float snapDuration = 0.25f;  // seconds
    float flickSpeed = 600.0f;   // viewport units per second that turn a page on a short drag

    Event<int> onSnapFinished;  // page index, after every snap (not after a jump)
    Event<> onDragStarted;

    void Fields(FieldVisitor& v) override;
    void OnUpdate() override;

    // Page count; the step becomes 1 / (pages - 1).
    void SetPages(int horizontal);
    int pageCount() const { return horizontalPages; }
    float horizontalStep() const { return step_; }
    void SetHorizontalStep(float step);
    int currentPage() const { return page_; }

    // Shows a page at once (no snap event).
    void JumpToPage(int page);
    // Glides to a page and raises onSnapFinished when there.
    void SnapToPage(int page);
    bool isSnapping() const { return snapping_; }

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

  private:
    RectTransform* View() const;
    float Span() const;  // viewport units from position 0 to 1
    float ContentLeft() const;
    int NearestPage(float normalized) const;
    int ClampPage(int page) const;

    float step_ = 1.0f;
    int page_ = 0;
    bool snapping_ = false;
    int snapTarget_ = 0;
    float snapFrom_ = 0, snapTo_ = 0;
    double snapStart_ = 0;
    int dragStartPage_ = 0;
    float dragStartPosition_ = 0;
    double dragStartTime_ = 0;
    glm::vec2 dragStartLocal_{0.0f};
};

}  // namespace platform::ui
