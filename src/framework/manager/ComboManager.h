#pragma once
// A combo counter: each hit in a row counts up with "GOOD!", a broken run shows "MISS".
#include <string>
#include <string_view>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Event.h"

namespace Vornik {

class ComboManager : public SingletonComponent<ComboManager> {
  public:
    PLATFORM_COMPONENT_NAME(ComboManager)

    // Names the counter; the combo is not stored.
    static constexpr std::string_view key = "CurrentCombo";
    static constexpr float MessageDuration = 0.5f;

    void OnEnable() override { currentCombo = 0; }

    void Init() { currentCombo = 1; }
    void Increase();
    void ResetCombo();
    void SaveCurrentCombo() {}

    int CurrentCombo() const { return currentCombo; }
    const std::string& LastMessage() const { return lastMessage; }

    // The scene's message text listens here: (text, seconds shown).
    platform::Event<const std::string&, float> onMessage;

  private:
    void Display(const std::string& text);

    int currentCombo = 0;
    std::string lastMessage;
};

}  // namespace Vornik
