/*
 * Sorts work by calling thread. A thread with an engine puts it straight into its own container's
 * queues; another thread goes through gHomes, under gHomesLock, to the queues its game has
 * published or else to that game's waiting ones. AwakeValidly publishes a container's queues and
 * takes over the waiting work, the three frame hooks run them, and the destructor withdraws them.
 */
#include "sdk/device/MainThreadActionContainer.h"

#include <map>
#include <mutex>

#include "platform/core/GameThread.h"

namespace Mabble {

PLATFORM_COMPONENT(MainThreadActionContainer)

namespace {
// Each game's live container, and what other threads queued for the game while it had none (during
// a scene load): no component starts those until the game's next container takes them over.
struct Home {
    std::shared_ptr<MainThreadActionContainer::Queues> published;
    MainThreadActionContainer::Queues waiting{nullptr};
};
std::mutex gHomesLock;
std::map<platform::GameThread::Home, Home> gHomes;  // guarded by gHomesLock

// Asked before Instance(), which logs a warning and an error on a thread that has neither an
// instance nor an engine.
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
    // Instance() must be called before gHomesLock is taken: it may create the container, whose
    // AwakeValidly locks the same non-recursive mutex.
    if (OnEngineThread()) {
        // An engine's own thread queues into its own container, made when needed.
        if (MainThreadActionContainer* self = Instance()) {
            Pick(*self->queues_, slot).Add(std::move(action));
            return;
        }
    }
    std::lock_guard<std::mutex> guard(gHomesLock);
    Home& home = gHomes[platform::GameThread::Current()];
    // Choosing and adding happen under one lock, so a container cannot appear in between and leave
    // the action behind in the waiting queue.
    Pick(home.published ? *home.published : home.waiting, slot).Add(std::move(action));
}

void MainThreadActionContainer::QueueRoutine(Slot slot, ActionContainer::RoutineFactory routine) {
    if (OnEngineThread()) {
        if (MainThreadActionContainer* self = Instance()) {
            Pick(*self->queues_, slot).AddRoutine(std::move(routine));
            return;
        }
    }
    std::lock_guard<std::mutex> guard(gHomesLock);
    Home& home = gHomes[platform::GameThread::Current()];
    if (home.published) {
        Pick(*home.published, slot).AddRoutine(std::move(routine));
        return;
    }
    // Started by whichever container takes the waiting queue over.
    auto shared = std::make_shared<ActionContainer::RoutineFactory>(std::move(routine));
    // A routine queued for LateUpdate during a load waits as a plain action in
    // waiting.onLateUpdate; after adoption it runs in OnLateUpdate and adds the real routine to
    // the container's own onLateUpdate.
    Pick(home.waiting, slot).Add([slot, shared] {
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
    home_ = platform::GameThread::Current();
    std::lock_guard<std::mutex> guard(gHomesLock);
    Home& home = gHomes[home_];
    // Publishing and adopting under the same lock means that later work goes to the new queues,
    // and nothing more reaches the waiting ones while this container is published.
    home.published = queues_;
    queues_->onUpdate.Adopt(home.waiting.onUpdate);
    queues_->onLateUpdate.Adopt(home.waiting.onLateUpdate);
    queues_->onFixedUpdate.Adopt(home.waiting.onFixedUpdate);
}

void MainThreadActionContainer::OnUpdate() {
    // queues_ stays null in a duplicate, which CheckInstance removes without calling AwakeValidly.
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
        std::lock_guard<std::mutex> guard(gHomesLock);
        auto it = gHomes.find(home_);
        // A newer container may have published its own queues for this game already; those must
        // stay.
        if (it != gHomes.end() && it->second.published == queues_) {
            it->second.published.reset();
            const Queues& waiting = it->second.waiting;
            // Waiting work keeps the entry alive for the next container.
            if (!waiting.onUpdate.HasActions() && !waiting.onLateUpdate.HasActions() &&
                !waiting.onFixedUpdate.HasActions())
                gHomes.erase(it);  // an ended game leaves nothing behind
        }
    }
    // The scene is going: what it queued for itself goes with it.
    queues_->onUpdate.Clear();
    queues_->onLateUpdate.Clear();
    queues_->onFixedUpdate.Clear();
}

}  // namespace Mabble
