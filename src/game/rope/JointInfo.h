#pragma once
// One rope's hold on a hanging body: the rope object's id and the body's joint to its last node.
#include "platform/core/Ref.h"
#include "platform/physics/HingeJoint.h"

struct JointInfo {
    int id = 0;
    platform::Ref<platform::HingeJoint> joint;
    JointInfo() = default;
    JointInfo(int _id, platform::HingeJoint* _joint) : id(_id), joint(_joint) {}
};
