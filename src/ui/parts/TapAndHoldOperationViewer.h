#pragma once
// A hint for press-and-hold controls: the finger alternates its pressing and releasing images while
// the "tap and hold" and "release" captions light up in turn; after repeatCount cycles it fades out
// and the viewer switches itself off.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/parts/BaseTextParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/UiParts.h"

namespace Vornik {

class TapAndHoldOperationViewer : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(TapAndHoldOperationViewer)
    static constexpr float kHalfCycleSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr glm::vec4 kDim{1.0f, 1.0f, 1.0f, 0.4f};

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    // Finds the children "Finger", "Circle", "TapAndHoldText" and "ReleaseText".
    void Init();
    bool CanActivate() override { return true; }
    void OnActivate() override;
    void OnDeactivate() override;

    int repeatCount = 100;
    platform::Ref<ImageParts> finger;
    platform::Ref<ImageParts> tapArea;
    std::vector<platform::Ref<BaseTextParts>> messageList;
    platform::RoutineId cor;
    platform::Asset<platform::Sprite> tapFinger;
    platform::Asset<platform::Sprite> releaseFinger;

  private:
    platform::Routine PlayShowing();
    void Caption(size_t index, const glm::vec4& color);
};

}  // namespace Vornik
