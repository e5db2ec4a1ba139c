#pragma once
// A pillar: a block with a centre band, both materials set in its template (slots 0 and 1).
#include "platform/core/Component.h"

class Pillar : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Pillar)
    void OnCreate() override { Init(); }
    void Init() {}
};
