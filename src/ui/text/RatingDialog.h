#pragma once
// The star-rating dialog: shown on request over the screen, it asks the player to rate the game with
// one to five stars or to leave it for later. Either answer closes it; the answer goes to the trace.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/text/Dialog.h"

namespace Vornik {

class RatingDialog : public Dialog {
  public:
    PLATFORM_COMPONENT_NAME(RatingDialog)
    static constexpr int kMaxStars = 5;

    void Fields(platform::FieldVisitor& v) override;
    // Gathers the parts and listens to the star and later buttons.
    void OnCreate() override;
    // A dialog nobody asked for stays closed.
    void OnStart() override;

    // Opens the dialog with every star unlit.
    void Request();
    // The player's answer: `count` stars (1 to 5), then the dialog closes.
    void Rate(int count);
    // Closes without an answer.
    void Later();

    bool IsOpen() const { return isShow; }
    // The stars of the last answer in this scene; 0 before one.
    int Rating() const { return rating; }

    std::vector<platform::Ref<ButtonParts>> stars;
    platform::Ref<ButtonParts> laterButton;
    glm::vec4 litColor{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 unlitColor{1.0f, 1.0f, 1.0f, 0.35f};

  private:
    void Close();
    // Draws the first `count` stars lit.
    void LightStars(int count);

    int rating = 0;
};

}  // namespace Vornik
