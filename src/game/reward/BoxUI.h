#pragma once
// The lucky box on the garage's Pin2 page, turning in its own little 3D set: pins of that page come
// out of lucky boxes.
#include "framework/placement/MapObject.h"
#include "game/skin/PreviewStudio.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/RawImageParts.h"
#include "ui/parts/TextParts.h"
#include "ui/parts/UiParts.h"

class BoxUI : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(BoxUI)

    void Fields(platform::FieldVisitor& v) override;
    void OnDestroy() override;
    // The caption, and the box turning half round.
    void Show() override;
    void Hide() override;

    platform::Ref<Vornik::TextParts> boxText;
    platform::Ref<Vornik::MapObject> boxObj;
    // The box model and the raw image that shows its set.
    platform::Asset<platform::Template> boxTemplate;
    platform::Ref<Vornik::RawImageParts> boxView;

  private:
    void MakeSet();
    PreviewStudio studio;
};
