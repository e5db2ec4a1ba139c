#pragma once
// Base of everything the scene owns: scene objects and their components.
// Every object has an instance id and a life token; weak handles (Ref<T>) watch the token,
// so a handle to a destroyed object reads as empty.
#include <memory>

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<int>& LifeToken() const { return lifeToken_; }

    // Looks up a live object by instance id (objects of the current thread's engine only).
    static Object* FindByInstanceId(int id);

private:
    int instanceId_;
    std::shared_ptr<int> lifeToken_;
};

}  // namespace platform
