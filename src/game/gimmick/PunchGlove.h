#pragma once
// The boxing glove of a puncher: while it is out, whatever pin or body it touches gets `power`
// along the glove's forward axis, on the first contact and on every step the contact lasts.
#include "framework/placement/MapObject.h"

class PunchGlove : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(PunchGlove)
    void Fields(platform::FieldVisitor& v) override;
    void OnContactEnter(const platform::Collision& collision) override;
    void OnContactStay(const platform::Collision& collision) override { Punch(collision); }

    void Prepare(float _power) { power = _power; }
    void Punch(const platform::Collision& collision);

    float power = 0.0f;
    bool isPunch = false;
};
