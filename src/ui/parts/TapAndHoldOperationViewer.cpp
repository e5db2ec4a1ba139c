/*
 * Plays a hint on activation: a coroutine swaps the finger image between tap and release while
 * lighting the matching caption and dimming the other, then fades finger and captions out and
 * deactivates the element. The parts are found by child name at creation, and a missing one is
 * skipped.
 */
#include "ui/parts/TapAndHoldOperationViewer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(TapAndHoldOperationViewer)

namespace {
constexpr glm::vec4 kShown(1.0f);
constexpr glm::vec4 kTransparent(1.0f, 1.0f, 1.0f, 0.0f);

template <class T>
T* ChildPart(platform::Transform& parent, const char* name) {
    platform::Transform* child = parent.Find(name);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void TapAndHoldOperationViewer::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("repeatCount", repeatCount);
    v("tapFinger", tapFinger);
    v("releaseFinger", releaseFinger);
}

void TapAndHoldOperationViewer::OnCreate() {
    Init();
    UiParts::OnCreate();
}

void TapAndHoldOperationViewer::Init() {
    finger = ChildPart<ImageParts>(transform(), "Finger");
    tapArea = ChildPart<ImageParts>(transform(), "Circle");
    // Clearing first keeps a repeated Init from appending duplicates. The order matters, since
    // PlayShowing addresses the captions by index: 0 for tap and hold, 1 for release. A missing
    // child still takes up its slot.
    messageList.clear();
    messageList.emplace_back(ChildPart<BaseTextParts>(transform(), "TapAndHoldText"));
    messageList.emplace_back(ChildPart<BaseTextParts>(transform(), "ReleaseText"));
}

void TapAndHoldOperationViewer::OnActivate() {
    UiParts::OnActivate();
    if (cor) StopRoutine(cor);
    cor = StartRoutine(PlayShowing());
}

void TapAndHoldOperationViewer::OnDeactivate() {
    if (cor) StopRoutine(cor);
    // The handle is cleared so that the next activation does not try to stop a routine already
    // stopped.
    cor = {};
    UiParts::OnDeactivate();
}

void TapAndHoldOperationViewer::Caption(size_t index, const glm::vec4& color) {
    if (index < messageList.size() && messageList[index]) messageList[index]->ChangeTextColor(color);
}

platform::Routine TapAndHoldOperationViewer::PlayShowing() {
    if (tapArea && tapArea->IsActive()) tapArea->Deactivate();
    // A repeatCount of 3 gives six half cycles before the fade; with 0 or less the fade starts at
    // once.
    for (int i = 0; i < repeatCount; ++i) {
        if (finger) finger->ChangeImage(tapFinger);
        Caption(0, kShown);
        Caption(1, kDim);
        co_await platform::Wait(kHalfCycleSeconds);
        if (finger) finger->ChangeImage(releaseFinger);
        Caption(0, kDim);
        Caption(1, kShown);
        co_await platform::Wait(kHalfCycleSeconds);
    }
    if (finger) finger->ChangeColor(kTransparent, kFadeSeconds);
    for (auto& message : messageList)
        if (message) message->ChangeTextColor(kTransparent, kFadeSeconds);
    // The fades run as separate tweens, so the routine waits out their duration; deactivating
    // earlier would cut them off.
    co_await platform::Wait(kFadeSeconds);
    Deactivate();
}

}  // namespace Vornik
