#pragma once
// The caption of the level-clear screen: "Level N" over "Passed!" in the player's language, N as
// the player counts levels.
#include "ui/parts/TextParts.h"

class LevelClearPhrase : public Vornik::TextParts {
  public:
    PLATFORM_COMPONENT_NAME(LevelClearPhrase)

    void OnActivate() override;
};
