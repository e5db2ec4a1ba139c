#pragma once
// A scene component of which the scene holds one instance, reached through Instance(). The instance
// is registered by its creation hook; a second component of the same type destroys itself; when
// none exists, Instance() finds one in the scene or creates an object carrying it.
#include <string>

#include "framework/core/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace Vornik {

namespace detail {
// Reparents `obj` under the game structure's container for `type` (a GameStructure::Type value).
void SetParentUnder(platform::SceneObject* obj, int type);
}  // namespace detail

template <class T>
class SingletonComponent : public platform::Component {
  public:
    // The registered instance; found or created when there is none. Null only when it cannot be made.
    static T* Instance() {
        if (T* registered = Slot().get()) return registered;
        platform::Engine* engine = platform::Engine::TryCurrent();
        if (engine) Slot() = engine->scene().FindObjectOfType<T>();
        if (!Slot() && engine) {
            std::string name = ReadableTypeName<T>();
            platform::Log::Infof("Create singleton object: {0}", name);
            platform::SceneObject* obj = platform::CreateObject(name);
            // Adding the component runs its creation hook, which registers it.
            T* created = obj->AddComponent<T>();
            if (!Slot()) Slot() = created;
        }
        if (!Slot()) {
            platform::Log::Warning("Can't find singleton object: " + ReadableTypeName<T>());
            platform::Log::Error("Can't create singleton object: " + ReadableTypeName<T>());
            return nullptr;
        }
        return Slot().get();
    }

    void OnCreate() override { CheckInstance(); }

    // Registers this component when no instance is registered; destroys it when another one is.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        T* registered = Slot().get();
        if (!registered) {
            Slot() = self;
            return true;
        }
        if (registered == self) return true;
        platform::Destroy(this);  // gone at the end of the frame
        return false;
    }

    template <class Type>
    void SetParent(Type type) {
        detail::SetParentUnder(gameObject(), static_cast<int>(type));
    }

    void DontDestroyOnLoad() { gameObject()->SetDontDestroyOnLoad(true); }

  private:
    // One slot per type and thread: each thread may run its own engine.
    static platform::Ref<T>& Slot() {
        static thread_local platform::Ref<T> instance;
        return instance;
    }
};

}  // namespace Vornik
