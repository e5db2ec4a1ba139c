#pragma once
// The full-screen fade: clears the screen from a colour (FadeIn) or covers it (FadeOut), then runs an
// action. While covered the fade image catches every touch.
#include <functional>

#include <glm/glm.hpp>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Routine.h"

namespace Vornik {

class ImageParts;

class FadeManager : public SingletonComponent<FadeManager> {
  public:
    PLATFORM_COMPONENT_NAME(FadeManager)

    static constexpr const char* kFadeImageTemplate = "templates/ui/fade_image.json";

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void FadeIn(const glm::vec4& color, float duration, std::function<void()> action = nullptr);
    void FadeOut(const glm::vec4& color, float duration, std::function<void()> action = nullptr);

    // The fade image's state, as drawn.
    bool IsShown() const { return shown; }
    bool CatchesTouches() const { return catchesTouches; }
    const glm::vec4& CurrentColor() const { return currentColor; }
    ImageParts* Background() const { return background.get(); }

  private:
    platform::Routine Animate(glm::vec4 from, glm::vec4 to, float duration, bool hideAtEnd,
                              std::function<void()> action);
    void Paint(const glm::vec4& color);
    void ShowImage(bool show);
    // The full-screen image over the main canvas, when the scene did not set one.
    void BuildFadeImage();

    platform::Ref<ImageParts> background;

    bool shown = false;
    bool catchesTouches = false;
    glm::vec4 currentColor{0.0f};
    platform::RoutineId fadeCor;
};

}  // namespace Vornik
