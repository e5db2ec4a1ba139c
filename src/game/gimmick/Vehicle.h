#pragma once
// A carrier's loading volume: a stage body that stays inside is put under the vehicle and moves with
// it; when it leaves, it is put under `oyaParent` (not back where it came from).
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

class Vehicle : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Vehicle)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    bool IsRiding(int id) const { return rideObjDic.count(id) != 0; }

    std::map<int, platform::Ref<platform::SceneObject>> rideObjDic;
    platform::Ref<platform::SceneObject> oyaParent;  // where riders are put back
};
