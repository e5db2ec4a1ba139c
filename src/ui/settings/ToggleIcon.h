#pragma once
// A settings toggle: a button whose face shows the on or off sprite and colour of a switch
// stored encrypted under its key (on when never stored).
#include <string_view>

#include "ui/parts/ButtonParts.h"

namespace Vornik {

class ToggleIcon : public ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(ToggleIcon)

    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;
    void OnClick() override;
    void ChangeMode();
    void UpdateState(bool on);

    platform::Asset<platform::Sprite> enableState;
    platform::Asset<platform::Sprite> disableState;
    glm::vec4 activeColor{1.0f};
    glm::vec4 deactiveColor{0.6f, 0.6f, 0.6f, 1.0f};

  protected:
    virtual std::string_view Key() const = 0;
    virtual bool Current() const = 0;
    // Sets the switch in the game's configuration (and wherever else it acts).
    virtual void Apply(bool on) = 0;
};

// Sound effects on or off.
class SeIcon : public ToggleIcon {
  public:
    PLATFORM_COMPONENT_NAME(SeIcon)
    static constexpr std::string_view key = "SE";

  protected:
    std::string_view Key() const override { return key; }
    bool Current() const override;
    void Apply(bool on) override;
};

// Vibration on or off; the haptics follow at once.
class VibrationIcon : public ToggleIcon {
  public:
    PLATFORM_COMPONENT_NAME(VibrationIcon)
    static constexpr std::string_view key = "Vibration";

  protected:
    std::string_view Key() const override { return key; }
    bool Current() const override;
    void Apply(bool on) override;
};

}  // namespace Vornik
