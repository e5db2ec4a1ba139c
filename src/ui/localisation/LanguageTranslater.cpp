/*
 * Looks up texts by key in the calling thread's language and fills in their parameters. Most entry
 * points go through Ready, which on a thread's first use loads the shared table and picks the
 * language; both then stay until Reset or a new choice. SetLangByUser stores the choice, reads it
 * back and notifies listeners, all for its own thread: other threads keep the language they have.
 */
#include "ui/localisation/LanguageTranslater.h"

#include <memory>
#include <mutex>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/storage/PreferenceStore.h"

namespace Vornik {

namespace {

using Language = LanguageTranslater::Language;
using Table = std::map<std::string, LangSet, std::less<>>;

struct ThreadState {
    bool initialised = false;
    Language current = Language::English;
    platform::Event<> onChangedLang;
};

ThreadState& State() {
    static thread_local ThreadState state;
    return state;
}

// Loaded once per process, with other threads waiting until it is done; afterwards it is only
// read, so no lock is needed. A LoadError is caught inside the lambda because an exception leaving
// call_once would make the next call load again. Reset does not reload the table.
const Table& SharedTable() {
    static std::once_flag once;
    static std::unique_ptr<Table> table;
    std::call_once(once, [] {
        try {
            table = std::make_unique<Table>(platform::Resources::ReadOrBuiltIn(
                LanguageTranslater::kTablePath,
                [](const platform::Json& j, const std::string& file) { return LoadLangTable(j, file); }));
        } catch (const platform::LoadError& e) {
            // Texts then show their keys: readable enough to play, and the log says why.
            platform::Resources::LogLoadError(e);
            table = std::make_unique<Table>();
        }
    });
    return *table;
}

ThreadState& Ready() {
    ThreadState& s = State();
    if (!s.initialised) {
        s.initialised = true;
        SharedTable();
        s.current = LanguageTranslater::GetLang();
    }
    return s;
}

}  // namespace

Language LanguageTranslater::CurrentLanguage() {
    return Ready().current;
}

platform::Event<>& LanguageTranslater::OnChangedLang() {
    return Ready().onChangedLang;
}

Language LanguageTranslater::GetLang() {
    auto& prefs = platform::PreferenceStore::Current();
    // HasKey tells a stored 0 from no choice at all. The number is cast without a range check; Loc
    // gives English for anything but Japanese and simplified Chinese.
    if (prefs.HasKey(LangSettingByUserKey))
        return static_cast<Language>(prefs.GetInt(LangSettingByUserKey, 0));
    switch (platform::DeviceSystemLanguage()) {
        case Language::ChineseSimplified:
            return Language::ChineseSimplified;
        case Language::Japanese:
            return Language::Japanese;
        default:
            return Language::English;
    }
}

void LanguageTranslater::SetLangByUser(Language lang) {
    ThreadState& s = Ready();
    // Picking the language already in use stores nothing, so a player who never switched keeps
    // following the device's language.
    if (lang == s.current) return;
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(LangSettingByUserKey, static_cast<int>(lang));
    prefs.Flush();  // a choice the player made is not lost to a crash
    s.current = GetLang();
    if (!s.onChangedLang.Empty()) s.onChangedLang.Raise();
}

bool LanguageTranslater::HasUserSetting() {
    return platform::PreferenceStore::Current().HasKey(LangSettingByUserKey);
}

platform::Event<>::Id LanguageTranslater::AddActiveChangeListener(std::function<void()> action) {
    auto id = OnChangedLang().Add(action);
    // Run at once so that the listener shows the present language without waiting for a change.
    if (action) action();
    return id;
}

std::string LanguageTranslater::Loc(std::string_view id, const std::vector<std::string>& params) {
    ThreadState& s = Ready();
    const Table& table = SharedTable();
    auto it = table.find(id);
    if (it == table.end()) return std::string(id);
    const LangSet& set = it->second;
    const std::string& text = s.current == Language::Japanese            ? set.Japanese
                              : s.current == Language::ChineseSimplified ? set.Chinese
                                                                         : set.English;
    // Without parameters the text is returned untouched, so doubled braces stay doubled.
    return params.empty() ? text : FormatComposite(text, params);
}

const std::map<std::string, LangSet, std::less<>>& LanguageTranslater::langMap() {
    Ready();
    return SharedTable();
}

void LanguageTranslater::Reset() {
    ThreadState& s = State();
    s.initialised = false;
    s.current = Language::English;
    s.onChangedLang.Clear();
}

// Works in one pass and never rescans inserted parameters, so braces inside them stay as they are.
// With the parameter "7", "{{0}} {0}" becomes "{0} 7".
std::string FormatComposite(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are tested first; otherwise the second brace of "{{0}" would be taken for
        // the start of a placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = text.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                // Cuts off an alignment or format part: "0:N2" leaves "0".
                std::string_view digits = inside.substr(0, inside.find_first_of(",:"));
                // Only one to five decimal digits pass, so std::stoul below can neither fail to
                // parse nor overflow.
                bool number = !digits.empty() && digits.size() < 6 &&
                              digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (number) {
                    size_t index = std::stoul(std::string(digits));
                    if (index < params.size()) {
                        out += params[index];
                        // The loop's own increment then steps past the closing brace.
                        i = close;
                        continue;
                    }
                }
            }
        }
        // Anything not recognised is copied character by character, so "{5}" with a single
        // parameter stays "{5}".
        out += c;
    }
    return out;
}

}  // namespace Vornik
