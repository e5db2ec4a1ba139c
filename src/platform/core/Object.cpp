/*
 * Numbers objects from 1 with a per-thread counter and maps each id to its live object. Destroy an
 * object on the thread that made it, as its entry is in that thread's map.
 */
#include "platform/core/Object.h"

#include <unordered_map>

namespace platform {
namespace {
thread_local int nextInstanceId = 0;
thread_local std::unordered_map<int, Object*> liveObjects;
}  // namespace

Object::Object() : instanceId_(++nextInstanceId), lifeToken_(std::make_shared<int>(0)) {
    liveObjects[instanceId_] = this;
}

Object::~Object() {
    liveObjects.erase(instanceId_);
    lifeToken_.reset();
}

Object* Object::FindByInstanceId(int id) {
    auto it = liveObjects.find(id);
    return it == liveObjects.end() ? nullptr : it->second;
}

}  // namespace platform
