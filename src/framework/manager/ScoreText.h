#pragma once
// The text label a framework observer writes into. The observers keep what they show as plain text
// (so it can be read without drawing) and copy it into the scene's UI text when one is set.
#include <string>

#if __has_include("platform/ui/Text.h")
#include "platform/ui/Text.h"
#define PINCUT_HAS_UI_TEXT 1
#endif

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace Vornik {

class ScoreText {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
#ifdef PINCUT_HAS_UI_TEXT
        if (label) label->SetText(text_);
#endif
    }
    // Declares the scene's label under `name`.
    void Fields(const char* name, platform::FieldVisitor& v) {
#ifdef PINCUT_HAS_UI_TEXT
        v(name, label);
#else
        (void)name;
        (void)v;
#endif
    }

#ifdef PINCUT_HAS_UI_TEXT
    platform::Ref<platform::ui::Text> label;
#endif

  private:
    std::string text_;
};

}  // namespace Vornik
