#pragma once
// The look of a spring: its stands and its coil, coloured by the template until the stage's colour
// scheme supplies materials.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshRenderer;
}

class SpringObj : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(SpringObj)
    void Fields(platform::FieldVisitor& v) override {
        v("standList", standList);
        v("springRenderer", springRenderer);
    }
    void OnCreate() override { UpdateColor(); }
    void UpdateColor() {}

    std::vector<platform::Ref<platform::MeshRenderer>> standList;
    platform::Ref<platform::MeshRenderer> springRenderer;
};
