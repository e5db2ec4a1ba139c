#pragma once
// The text label a framework observer writes into. The observers keep what they show as plain text
// (so it can be read without drawing) and copy it into the scene's UI text when one is set.
#include <string>

#include "platform/ui/Text.h"

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace Vornik {

class ScoreText {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        if (label) label->SetText(text_);
    }
    // Declares the scene's label under `name`.
    void Fields(const char* name, platform::FieldVisitor& v) {
        v(name, label);
    }

    platform::Ref<platform::ui::Text> label;

  private:
    std::string text_;
};

}  // namespace Vornik
