#pragma once
// The page dots under the garage's pages: the shown page's dot is white, the others grey.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/UiParts.h"

class TabDot : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(TabDot)
    static inline const glm::vec4 kShown{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 kOther{0.5f, 0.5f, 0.5f, 1.0f};

    void Fields(platform::FieldVisitor& v) override;
    void Prepare(int count);
    void UpdateState(int idx);

    platform::Asset<platform::Template> dotTemplate;
    float spacing = 50.0f;
    std::vector<platform::Ref<Vornik::ImageParts>> dotList;
};
