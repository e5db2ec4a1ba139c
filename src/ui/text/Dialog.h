#pragma once
// A dialog: a group of overlay parts shown and hidden together, with a message text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class Dialog : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Dialog)
    // The line-break marker of messages: space, yen sign, 'n', space.
    static constexpr std::string_view kBreakMarker = " \u00A5n ";

    void Fields(platform::FieldVisitor& v) override;
    // Gathers every part below it, inactive ones included.
    void OnCreate() override;
    // A dialog that does not start shown hides its parts.
    void OnStart() override;

    void Hide();
    void Show();
    void Show(const std::string& message);

    // The message with every " ¥n " turned into a line break.
    static std::string AlignMessage(const std::string& targetStr);

    platform::Ref<TextParts> messageText;
    std::vector<platform::Ref<UiParts>> partsList;
    bool isShow = false;
};

}  // namespace Vornik
