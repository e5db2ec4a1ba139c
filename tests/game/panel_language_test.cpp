// Every screen of the game scene in each of its three languages: the title, the game panel with its
// retry and skip offers, a bonus level's caption, the level-clear screen in its plain and its claim
// form, and every other panel. Each text on screen must come from the string table in the current
// language (numbers may fill its "{0}"s; texts without words, such as counters, need no entry),
// and its font must draw every character of it.
#include <cctype>
#include <filesystem>
#include <set>
#include <string_view>

#include "StageFixture.h"
#include "framework/lifecycle/GameManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/panel/PanelType.h"
#include "game/GameSetup.h"
#include "game/reward/LevelClearPanel.h"
#include "game/stage/GameServices.h"
#include "game/stage/ThisStageManager.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/localisation/LanguageTranslater.h"

namespace {

namespace fs = std::filesystem;
using platform::SystemLanguage;
using Vornik::LanguageTranslater;
using Vornik::PanelType;

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Letters of any script, as opposed to digits, punctuation and symbols such as arrows.
bool HasWords(const std::string& text) {
    for (char32_t c : Decode(text))
        if ((c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && c < 0x2000) || c >= 0x3040) return true;
    return false;
}

// Whether `text` is `pattern` with each "{N}" filled by a whole number.
bool Fills(std::string_view pattern, std::string_view text) {
    size_t open = pattern.find('{');
    size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) return pattern == text;
    if (text.substr(0, open) != pattern.substr(0, open)) return false;
    text.remove_prefix(open);
    size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t first = digits;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == first) return false;
    return Fills(pattern.substr(close + 1), text.substr(digits));
}

// The text of an entry of the table in the current language, numbers filled in.
bool FromTheTable(const std::string& text) {
    for (const auto& [key, entry] : LanguageTranslater::langMap())
        if (Fills(LanguageTranslater::Loc(key), text)) return true;
    return false;
}

class PanelLanguageTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    void TearDown() override {
        platform::ClearDeviceSystemLanguageOverride();
        LanguageTranslater::Reset();
        StageTest::TearDown();
    }
    void StartIn(SystemLanguage language, bool bonus = false) {
        platform::SetDeviceSystemLanguageOverride(language);
        LanguageTranslater::Reset();
        if (bonus) GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
        engine().LoadSceneNow("game");
        Frames(2);
    }
    // Every text drawn now: enabled, in an active object, not faded out by its groups or colour.
    void CheckShownTexts(const std::string& screen, bool expectSome = true) {
        int seen = 0;
        for (platform::ui::Canvas* canvas : platform::ui::Canvas::RootCanvasesInDrawOrder())
            canvas->Visit([&](platform::SceneObject* obj, const platform::ui::GroupState& state) {
                for (auto* label : obj->GetComponents<platform::ui::Text>()) {
                    if (!label->enabled() || label->text.empty() || state.alpha <= 0.0f || label->color.a <= 0.0f)
                        continue;
                    ++seen;
                    shown.insert(label->text);
                    if (HasWords(label->text)) {
                        EXPECT_TRUE(FromTheTable(label->text))
                            << screen << ": \"" << label->text << "\" (" << obj->name() << ") is not in the string table";
                    }
                    const auto font = label->font ? label->font : platform::Font::Default();
                    for (char32_t c : Decode(label->text)) {
                        if (c == U'\n' || c == U' ') continue;
                        EXPECT_TRUE(font->HasGlyph(c)) << screen << ": the font of \"" << label->text
                                                       << "\" lacks U+" << std::hex << static_cast<unsigned>(c);
                    }
                }
            });
        if (expectSome) {
            EXPECT_GT(seen, 0) << screen << " shows no text";
        }
    }
    Vornik::PanelSwitcher& switcher() { return *Vornik::PanelSwitcher::Instance(); }

    std::set<std::string> shown;
};

struct Language {
    SystemLanguage device;
    const char *levelCaption, *passed;
};
const Language kLanguages[] = {
    {SystemLanguage::English, "LEVEL 1", "Level 1\nPassed!"},
    {SystemLanguage::Japanese, "レベル 1", "レベル 1\nクリアー!"},
    {SystemLanguage::ChineseSimplified, "关卡 1", "Level 1\n通关！"},
};

}  // namespace

TEST_F(PanelLanguageTest, EveryScreenSpeaksThePlayersLanguage) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(static_cast<int>(lang.device));
        TearDown();
        SetUp();
        shown.clear();
        StartIn(lang.device);
        CheckShownTexts("title");
        Vornik::GameManager::Instance()->StartGame();
        gamePanel().UpdateRetryButtonState(true);
        gamePanel().UpdateSkipButton(true);
        Frames(20);
        CheckShownTexts("game panel with its offers");
        Vornik::GameManager::Instance()->LevelClear();
        Frames(200);
        CheckShownTexts("level clear");
        EXPECT_TRUE(shown.count(lang.levelCaption)) << "the level caption";
        EXPECT_TRUE(shown.count(lang.passed)) << "the level-clear phrase";
        EXPECT_TRUE(shown.count(LanguageTranslater::Loc("title.tap"))) << "the title's prompt";
        EXPECT_TRUE(shown.count(LanguageTranslater::Loc("play.nextlevel"))) << "the next button";

        StartIn(lang.device);
        switcher().GetPanel<LevelClearPanel>(PanelType::LevelClear)->SetShowClaimButton(true);
        Vornik::GameManager::Instance()->LevelClear();
        Frames(200);
        CheckShownTexts("level clear with the claim offer");
        EXPECT_TRUE(shown.count(LanguageTranslater::Loc("clear.claim")));
        for (auto& [type, name] : platform::EnumNames<PanelType>::names) {
            switcher().SwitchEvent(type);
            Frames(2);
            CheckShownTexts(name, type == PanelType::Title || type == PanelType::LevelClear);
        }

        StartIn(lang.device, true);
        CheckShownTexts("bonus level");
        EXPECT_TRUE(shown.count(LanguageTranslater::Loc("play.bonuslevel"))) << "the bonus caption";

        // A store that cannot be written (a folder where its file should be): the notice says so.
        const fs::path unwritable = fs::path(dataDir_) / "unwritable";
        fs::create_directories(unwritable / platform::PreferenceStore::FileName);
        platform::DataFolder::SetPath(unwritable);
        StartIn(lang.device);
        CheckShownTexts("title with the notice that progress is not being saved");
        EXPECT_TRUE(shown.count(LanguageTranslater::Loc("notice.notsaved"))) << "the notice";
    }
}
