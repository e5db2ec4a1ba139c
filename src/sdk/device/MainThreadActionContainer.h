#pragma once
// Where callbacks of other threads (adverts, analytics, remote configuration) wait for the main
// thread: queued from any thread, run in the next frame update, late update or physics step.
//
// The container is a scene object of its own, made on first use and gone with the scene, queued
// actions included. A worker thread cannot make one, so what other threads queue while no container
// exists (during a scene load) is kept and handed to the next container of the game's thread,
// rather than lost. Each game of the process has its own: a service's thread queues for the game
// that started it (platform::GameThread).
#include <memory>

#include "platform/core/GameThread.h"
#include "sdk/device/ActionContainer.h"
#include "sdk/device/SingletonComponent.h"

namespace Mabble {

class MainThreadActionContainer : public SingletonComponent<MainThreadActionContainer> {
  public:
    PLATFORM_COMPONENT_NAME(MainThreadActionContainer)
    static constexpr const char* SingletonName = "MainThreadActionContainer";

    // Callable from any thread.
    static void AddActionOnUpdate(ActionContainer::Action action);
    static void AddActionOnLateUpdate(ActionContainer::Action action);
    static void AddActionOnFixedUpdate(ActionContainer::Action action);
    static void AddActionOnUpdate(ActionContainer::RoutineFactory routine);
    static void AddActionOnLateUpdate(ActionContainer::RoutineFactory routine);
    static void AddActionOnFixedUpdate(ActionContainer::RoutineFactory routine);

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    // Unpublished when the component goes, even when the engine ends without destroy hooks.
    ~MainThreadActionContainer() override;

    struct Queues {
        ActionContainer onUpdate, onLateUpdate, onFixedUpdate;
        explicit Queues(platform::Component* behaviour)
            : onUpdate(behaviour), onLateUpdate(behaviour), onFixedUpdate(behaviour) {}
    };

  protected:
    void AwakeValidly() override;

  private:
    enum class Slot { Update, LateUpdate, FixedUpdate };
    static void Queue(Slot slot, ActionContainer::Action action);
    static void QueueRoutine(Slot slot, ActionContainer::RoutineFactory routine);
    static ActionContainer& Pick(Queues& queues, Slot slot);

    std::shared_ptr<Queues> queues_;
    platform::GameThread::Home home_ = platform::GameThread::ProcessMain;
};

}  // namespace Mabble
