#include "sdk/device/MainThreadActionContainer.h"

#include <mutex>
#include <thread>

namespace Mabble {

PLATFORM_COMPONENT(MainThreadActionContainer)

namespace {
// Static initialisation runs on the process's main thread: the thread whose container the other
// threads' callbacks go to.
const std::thread::id kMainThread = std::this_thread::get_id();

std::mutex gPublishedLock;
std::shared_ptr<MainThreadActionContainer::Queues> gPublished;  // the main thread's live container
MainThreadActionContainer::Queues& Waiting() {
    // Callbacks queued while the main thread has no container; no component starts their routines.
    static MainThreadActionContainer::Queues waiting(nullptr);
    return waiting;
}

bool OnEngineThread() {
    return platform::Engine::TryCurrent() != nullptr;
}
}  // namespace

ActionContainer& MainThreadActionContainer::Pick(Queues& queues, Slot slot) {
    switch (slot) {
        case Slot::LateUpdate: return queues.onLateUpdate;
        case Slot::FixedUpdate: return queues.onFixedUpdate;
        default: return queues.onUpdate;
    }
}

void MainThreadActionContainer::Queue(Slot slot, ActionContainer::Action action) {
    if (OnEngineThread()) {
        // An engine's own thread queues into its own container, made when needed.
        if (MainThreadActionContainer* self = Instance()) {
            Pick(*self->queues_, slot).Add(std::move(action));
            return;
        }
    }
    std::lock_guard<std::mutex> guard(gPublishedLock);
    Pick(gPublished ? *gPublished : Waiting(), slot).Add(std::move(action));
}

void MainThreadActionContainer::QueueRoutine(Slot slot, ActionContainer::RoutineFactory routine) {
    if (OnEngineThread()) {
        if (MainThreadActionContainer* self = Instance()) {
            Pick(*self->queues_, slot).AddRoutine(std::move(routine));
            return;
        }
    }
    std::lock_guard<std::mutex> guard(gPublishedLock);
    if (gPublished) {
        Pick(*gPublished, slot).AddRoutine(std::move(routine));
        return;
    }
    // Started by whichever container takes the waiting queue over.
    auto shared = std::make_shared<ActionContainer::RoutineFactory>(std::move(routine));
    Pick(Waiting(), slot).Add([slot, shared] {
        if (MainThreadActionContainer* self = Instance()) {
            ActionContainer& target = Pick(*self->queues_, slot);
            target.AddRoutine(*shared);
        }
    });
}

void MainThreadActionContainer::AddActionOnUpdate(ActionContainer::Action action) {
    Queue(Slot::Update, std::move(action));
}
void MainThreadActionContainer::AddActionOnLateUpdate(ActionContainer::Action action) {
    Queue(Slot::LateUpdate, std::move(action));
}
void MainThreadActionContainer::AddActionOnFixedUpdate(ActionContainer::Action action) {
    Queue(Slot::FixedUpdate, std::move(action));
}
void MainThreadActionContainer::AddActionOnUpdate(ActionContainer::RoutineFactory routine) {
    QueueRoutine(Slot::Update, std::move(routine));
}
void MainThreadActionContainer::AddActionOnLateUpdate(ActionContainer::RoutineFactory routine) {
    QueueRoutine(Slot::LateUpdate, std::move(routine));
}
void MainThreadActionContainer::AddActionOnFixedUpdate(ActionContainer::RoutineFactory routine) {
    QueueRoutine(Slot::FixedUpdate, std::move(routine));
}

void MainThreadActionContainer::AwakeValidly() {
    queues_ = std::make_shared<Queues>(this);
    if (std::this_thread::get_id() != kMainThread) return;
    std::lock_guard<std::mutex> guard(gPublishedLock);
    gPublished = queues_;
    queues_->onUpdate.Adopt(Waiting().onUpdate);
    queues_->onLateUpdate.Adopt(Waiting().onLateUpdate);
    queues_->onFixedUpdate.Adopt(Waiting().onFixedUpdate);
}

void MainThreadActionContainer::OnUpdate() {
    if (queues_) queues_->onUpdate.Invoke();
}
void MainThreadActionContainer::OnLateUpdate() {
    if (queues_) queues_->onLateUpdate.Invoke();
}
void MainThreadActionContainer::OnFixedUpdate() {
    if (queues_) queues_->onFixedUpdate.Invoke();
}

MainThreadActionContainer::~MainThreadActionContainer() {
    if (!queues_) return;
    {
        std::lock_guard<std::mutex> guard(gPublishedLock);
        if (gPublished == queues_) gPublished.reset();
    }
    // The scene is going: what it queued for itself goes with it.
    queues_->onUpdate.Clear();
    queues_->onLateUpdate.Clear();
    queues_->onFixedUpdate.Clear();
}

}  // namespace Mabble
