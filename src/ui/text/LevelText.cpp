#include "ui/text/LevelText.h"

#include <string>

#include "ui/parts/LevelNumber.h"

namespace Vornik {

PLATFORM_COMPONENT(LevelText)

void LevelText::OnActivate() {
    TextParts::OnActivate();
    UpdateText("LEVEL " + std::to_string(ShownCurrentLevel()));
}

}  // namespace Vornik
