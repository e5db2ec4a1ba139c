#pragma once
// What the overlay takes from the stage environment: the font of each language and the level
// gauge's colours. The environment manager installs itself here for its scene; with nothing
// installed, texts keep the font they were made with (the game's default font covers Latin,
// Japanese and Chinese alike) and gauges keep their colours.
#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/device/SystemLanguage.h"
#include "platform/text/Font.h"

namespace Vornik {

class UiEnvironment {
  public:
    virtual ~UiEnvironment() = default;
    // Whether the environment carries fonts at all.
    virtual bool HasFont() const = 0;
    virtual platform::Asset<platform::Font> GetFont(platform::SystemLanguage language) const = 0;
    virtual glm::vec4 LevelGaugeColor() const = 0;
    virtual glm::vec4 LevelGaugeTextColor() const = 0;

    // The environment of this thread's scene, or null.
    static const UiEnvironment* Current();
    static void SetCurrent(const UiEnvironment* environment);
};

}  // namespace Vornik
