#pragma once
// Writes texts into the TextParts on its element (for callers that hold only the synchroniser).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class TextSynchronizer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TextSynchronizer)
    void OnCreate() override;
    void SyncText(const std::string& text);

    platform::Ref<TextParts> syncText;
};

}  // namespace Vornik
