#pragma once
// The level caption: "LEVEL " and the level number shown to the player, in the player's language,
// written whenever it is activated (a bonus stage writes its own caption over it).
#include "ui/parts/TextParts.h"

namespace Vornik {

class LevelText : public TextParts {
  public:
    PLATFORM_COMPONENT_NAME(LevelText)
    static constexpr const char* kCaptionKey = "play.level";
    void OnActivate() override;
};

}  // namespace Vornik
