#pragma once
// The game's built-in translations. Texts ask for the text of a key in the current language (Loc);
// the current language follows the device's unless the player has chosen one, which is kept as a
// plain integer under "LangSettingByUser" in the preference store.
//
// The service starts on first use (table loaded, language chosen) and then lives as long as the
// thread: every engine thread has its own current language and listeners, so the listeners are
// always components of that thread's scene; the table itself is shared.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Event.h"
#include "platform/device/SystemLanguage.h"
#include "ui/localisation/LangSet.h"

namespace Vornik {

class LanguageTranslater {
  public:
    using Language = platform::SystemLanguage;
    static constexpr const char* LangSettingByUserKey = "LangSettingByUser";
    static constexpr const char* kTablePath = "strings/strings.json";

    static Language CurrentLanguage();
    // Parameterless actions run when the player's choice changes the language.
    static platform::Event<>& OnChangedLang();

    // The player's stored choice when there is one, else the device's language reduced to the three
    // the game speaks (traditional and unspecified Chinese read English).
    static Language GetLang();
    // Stores the player's choice and notifies the listeners; nothing when it is the current language.
    static void SetLangByUser(Language lang);
    static bool HasUserSetting();
    // Registers `action` in OnChangedLang and runs it once at once; the id removes it again.
    static platform::Event<>::Id AddActiveChangeListener(std::function<void()> action);

    // The text of `id` in the current language, with "{0}", "{1}"... replaced by the parameters;
    // `id` itself (unformatted) when the table has no such key.
    static std::string Loc(std::string_view id, const std::vector<std::string>& params = {});
    template <class A, class... More>
    static std::string Loc(std::string_view id, const A& first, const More&... more) {
        return Loc(id, std::vector<std::string>{fmt::format("{}", first), fmt::format("{}", more)...});
    }

    static const std::map<std::string, LangSet, std::less<>>& langMap();
    // Forgets this thread's state, so the next use starts again from the store and the device.
    static void Reset();
};

// Composite formatting: "{N}" (optionally "{N:format}", the format ignored) becomes params[N]; "{{" and
// "}}" are literal braces; an index beyond the parameters is left as written.
std::string FormatComposite(std::string_view text, const std::vector<std::string>& params);

}  // namespace Vornik
