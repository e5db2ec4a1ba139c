/*
 * Pages content sideways by converting between a normalised position and the content's anchored
 * position. That position is not stored: it is measured from the two rectangles when needed, and
 * jumps, drags and snaps all move the content through SetHorizontalNormalizedPosition. Ending a
 * drag chooses a page and starts a snap, which OnUpdate eases along until it raises
 * onSnapFinished.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace platform::ui {

PLATFORM_COMPONENT(ScrollRect)

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontalPages", horizontalPages);
    v("snapDuration", snapDuration);
    v("flickSpeed", flickSpeed);
    // Loading writes horizontalPages directly, so SetPages has to clamp it and derive the step; a
    // step set by SetHorizontalStep is replaced.
    if (v.loading()) SetPages(horizontalPages);
}

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::SetPages(int horizontal) {
    horizontalPages = std::max(1, horizontal);
    // Five pages give a step of 0.25, so page 4 sits at 1. The step must stay above zero because
    // NearestPage divides by it.
    step_ = horizontalPages > 1 ? 1.0f / (horizontalPages - 1) : 1.0f;
    page_ = ClampPage(page_);
}

void ScrollRect::SetHorizontalStep(float step) {
    step_ = step > 0 ? step : 1.0f;
}

int ScrollRect::ClampPage(int page) const {
    return std::clamp(page, 0, std::max(0, horizontalPages - 1));
}

float ScrollRect::Span() const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return 0.0f;
    const float overflow = c->rect().width() - view->rect().width();
    // Content no wider than the view: its pages lie side by side, one view width apart.
    return overflow > 1e-3f ? overflow : view->rect().width() * std::max(0, horizontalPages - 1);
}

// The content's left edge in the viewport's space.
float ScrollRect::ContentLeft() const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    glm::vec2 corners[4];
    c->GetWorldCorners(corners);
    auto local = view->ScreenToLocal(corners[0]);
    return local ? local->x : 0.0f;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float span = Span();
    if (span <= 0 || !content || !View()) return 0.0f;
    return (View()->rect().min.x - ContentLeft()) / span;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    const float span = Span();
    if (span <= 0 || !content || !View()) return;
    // With the view's left edge at -500 and a span of 2000, position 0.25 wants the content's left
    // edge at -1000. Moving by the difference from the measured edge works whatever the content's
    // anchors and pivot.
    const float wanted = View()->rect().min.x - v * span;
    const float dx = wanted - ContentLeft();
    if (dx == 0.0f) return;
    // The content usually sits straight in the viewport, so its units are the viewport's.
    content->SetAnchoredPosition(content->anchoredPosition() + glm::vec2(dx, 0.0f));
}

int ScrollRect::NearestPage(float normalized) const {
    return ClampPage(static_cast<int>(std::lround(normalized / step_)));
}

void ScrollRect::JumpToPage(int page) {
    snapping_ = false;
    page_ = ClampPage(page);
    SetHorizontalNormalizedPosition(page_ * step_);
}

void ScrollRect::SnapToPage(int page) {
    // page_ keeps the old page until the snap ends, so currentPage() lags behind the target.
    snapTarget_ = ClampPage(page);
    snapFrom_ = horizontalNormalizedPosition();
    snapTo_ = snapTarget_ * step_;
    snapStart_ = Time::UnscaledTime();
    snapping_ = true;
    OnUpdate();
}

void ScrollRect::OnUpdate() {
    if (!snapping_) return;
    const float duration = std::max(snapDuration, 1e-3f);
    const float t =
        std::clamp(static_cast<float>((Time::UnscaledTime() - snapStart_) / duration), 0.0f, 1.0f);
    // Cubic ease-out: at half the time (t = 0.5) the content has covered 0.875 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    SetHorizontalNormalizedPosition(snapFrom_ + (snapTo_ - snapFrom_) * eased);
    if (t >= 1.0f) {
        // State is settled before the event, so a handler can start another snap or jump without
        // it being overwritten here.
        snapping_ = false;
        page_ = snapTarget_;
        onSnapFinished.Raise(page_);
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    snapping_ = false;
    dragStartPage_ = page_;
    dragStartPosition_ = horizontalNormalizedPosition();
    dragStartTime_ = Time::UnscaledTime();
    if (auto* view = View()) dragStartLocal_ = view->ScreenToLocal(e.pressPosition).value_or(glm::vec2(0.0f));
    onDragStarted.Raise();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = View();
    const float span = Span();
    if (!view || span <= 0) return;
    auto now = view->ScreenToLocal(e.position);
    if (!now) return;
    const float moved = now->x - dragStartLocal_.x;
    // A finger 300 units to the left with a span of 2000 adds 0.15. Counting from the drag's start
    // keeps rounding errors from adding up.
    SetHorizontalNormalizedPosition(std::clamp(dragStartPosition_ - moved / span, 0.0f, 1.0f));
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    OnDrag(e);
    RectTransform* view = View();
    int target = NearestPage(horizontalNormalizedPosition());
    if (view) {
        const float moved = view->ScreenToLocal(e.position).value_or(dragStartLocal_).x - dragStartLocal_.x;
        // The floor avoids dividing by zero. Moving -60 units in 0.05 s is 1200 units per second,
        // which passes the default flickSpeed and turns to the next page if the nearest is still
        // the starting one.
        const double seconds = std::max(Time::UnscaledTime() - dragStartTime_, 1e-3);
        // A quick flick turns at least one page the way the finger went.
        if (target == dragStartPage_ && std::abs(moved) / seconds >= flickSpeed && std::abs(moved) > 1.0f)
            target = ClampPage(dragStartPage_ + (moved < 0 ? 1 : -1));
    }
    SnapToPage(target);
}

}  // namespace platform::ui
