#pragma once
// The garage's scene object: built once with the scene (pages and tiles), then shown and hidden by
// the shop panel.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

class GaragePanel;

class Garage : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Garage)
    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    void Prepare();
    void Show();
    void Hide();

    platform::Ref<GaragePanel> garagePanel;

  private:
    bool prepared = false;
    bool shown = false;
};
