#pragma once
// The SDK's scene component of which exactly one exists, made on first use. Unlike the framework's
// singleton it is not filed under the game structure: the SDK knows nothing of the game's scene.
// T names itself with `static constexpr const char* SingletonName = "MainThreadActionContainer";`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace Mabble {

template <class T>
class SingletonComponent : public platform::Component {
  public:
    // The instance; else the first T in the loaded scene; else a new object named after the type
    // carrying a new T. Null (with a warning and an error) only when there is no engine to make it in.
    static T* Instance() {
        if (T* existing = Slot().get()) return existing;
        platform::Engine* engine = platform::Engine::TryCurrent();
        if (engine) {
            if (T* found = engine->scene().template FindObjectOfType<T>(true)) Slot() = found;
        }
        if (!Slot() && engine) {
            platform::Log::Infof("Create singleton object: {0}", T::SingletonName);
            platform::SceneObject* obj = platform::CreateObject(T::SingletonName);
            T* made = obj->template AddComponent<T>();
            if (!Slot()) Slot() = made;
        }
        if (!Slot()) {
            platform::Log::Warning(std::string("Can't find singleton object: ") + T::SingletonName);
            platform::Log::Error(std::string("Can't create singleton object: ") + T::SingletonName);
            return nullptr;
        }
        return Slot().get();
    }
    static bool IsInstantiated() { return static_cast<bool>(Slot()); }

    void OnCreate() override { CheckInstance(); }

    void DontDestroyOnLoad() { gameObject()->SetDontDestroyOnLoad(true); }

  protected:
    // Run at creation by the one valid instance only.
    virtual void AwakeValidly() {}

    // The first T to be created becomes the instance; a later one removes itself (the component,
    // not its object) and does nothing else.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        T* registered = Slot().get();
        if (registered && registered != self) {
            platform::Destroy(this);
            return false;
        }
        if (!registered) Slot() = self;
        AwakeValidly();
        return true;
    }

  private:
    // One slot per engine thread.
    static platform::Ref<T>& Slot() {
        static thread_local platform::Ref<T> instance;
        return instance;
    }
};

}  // namespace Mabble
