#pragma once
// The level-complete banner: its parts stay hidden until PlayAnimation shows them and plays the
// animator's "Show" clip.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "ui/parts/UiParts.h"

namespace Vornik {

class CompleteText : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(CompleteText)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void Show() override;
    void Hide() override;
    void PlayAnimation();

    std::vector<platform::Ref<UiParts>> partsList;

  protected:
    platform::Ref<platform::Animator> animator_;
};

}  // namespace Vornik
