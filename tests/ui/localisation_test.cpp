// The string table, the choice of language (device locale, the player's stored choice) and Loc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/core/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "ui/localisation/LanguageTranslater.h"

using namespace platform;
using Vornik::LanguageTranslater;
namespace fs = std::filesystem;

namespace {

// A fresh data folder (so a fresh preference store) and a translator that starts again.
class LocalisationTest : public EngineTest {
  protected:
    // The base set-up comes first. The data folder is moved before DeleteAll, so the clearing
    // touches the test's own store, and Reset comes last so the translator starts with no stored
    // choice.
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X's in place, so it needs a writable string. After the call
        // the pattern holds the real directory name, which is why dir_ is taken from it only then.
        // If the call fails, the ASSERT ends SetUp with dir_ still empty.
        std::string pattern = (fs::path(::testing::TempDir()) / "pincut-lang-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        DataFolder::SetPath(dir_);
        PreferenceStore::Current().DeleteAll();
        LanguageTranslater::Reset();
    }
    // The data folder setting is given up before the directory behind it is deleted. The
    // error_code form of remove_all keeps a failed delete from throwing out of the tear-down.
    void TearDown() override {
        LanguageTranslater::Reset();
        ClearDeviceSystemLanguageOverride();
        DataFolder::SetPath({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
        EngineTest::TearDown();
    }
    // The translator as it starts on a device set to `language`.
    void StartOnDevice(SystemLanguage language) {
        // The override goes in before Reset, so the translator that starts again sees the new
        // device language. The preference store is left alone, so a second call within one test
        // plays the part of the next launch with the player's choice still on disk.
        SetDeviceSystemLanguageOverride(language);
        LanguageTranslater::Reset();
    }
    fs::path dir_;
};

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The codeset (.UTF-8) and the modifier (@euro) play no part, and both "_" and "-" separate
    // the parts. For Chinese the script outranks the region: zh_SG alone is Simplified, but
    // zh_Hant_SG is Traditional. A bare "zh" names neither, so it stays the general Chinese. C,
    // POSIX and an empty name give Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_Hant_SG", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"fr_FR@euro", SystemLanguage::French},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

// The environment belongs to the whole process and no fixture guards it here, so the test saves
// and restores the three variables itself. The checks are EXPECT and not ASSERT, because an early
// return would skip the restore and leak these languages into later tests.
TEST(SystemLanguageTest, LcAllWinsOverLcMessagesAndLang) {
    auto saved = [](const char* var) {
        return std::getenv(var) ? std::string(std::getenv(var)) : std::string();
    };
    std::string all = saved("LC_ALL"), messages = saved("LC_MESSAGES"), lang = saved("LANG");
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    ::setenv("LC_ALL", "", 1);
    // LANG says Japanese and LC_MESSAGES says Simplified Chinese, so this result also shows that
    // LC_MESSAGES comes before LANG.
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::ChineseSimplified);  // empty LC_ALL does not count
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::English);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // With the two stronger variables gone, the ja_JP set in LANG at the start is what remains.
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Japanese);
    // An empty saved value stands for both an unset variable and one set to nothing. Both end up
    // unset here.
    auto restore = [](const char* var, const std::string& v) {
        if (v.empty())
            ::unsetenv(var);
        else
            ::setenv(var, v.c_str(), 1);
    };
    restore("LC_ALL", all);
    restore("LC_MESSAGES", messages);
    restore("LANG", lang);
}

TEST_F(LocalisationTest, DeviceLanguageDecidesWithoutAChoiceOfThePlayer) {
    struct Case {
        SystemLanguage device;
        SystemLanguage shown;
    };
    // English, Japanese and Simplified Chinese are shown as themselves. Traditional Chinese and
    // the general Chinese do not borrow the Simplified texts: they fall back to English like
    // French and Unknown.
    const Case cases[] = {
        {SystemLanguage::English, SystemLanguage::English},
        {SystemLanguage::Japanese, SystemLanguage::Japanese},
        {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, SystemLanguage::English},
        {SystemLanguage::Chinese, SystemLanguage::English},
        {SystemLanguage::French, SystemLanguage::English},
        {SystemLanguage::Unknown, SystemLanguage::English},
    };
    // The fixture emptied the store and nothing here stores a choice, so each pass depends on the
    // device alone. The cast prints the failing device language as its number.
    for (const Case& c : cases) {
        StartOnDevice(c.device);
        EXPECT_EQ(LanguageTranslater::CurrentLanguage(), c.shown) << static_cast<int>(c.device);
    }
    StartOnDevice(SystemLanguage::ChineseTraditional);
    // The fallback has to reach the texts as well as the reported language.
    EXPECT_EQ(LanguageTranslater::Loc("play.nextlevel"), "Next Level");
}

TEST_F(LocalisationTest, LevelPassedInEachLanguage) {
    struct Case {
        SystemLanguage device;
        const char* text;
    };
    const Case cases[] = {
        {SystemLanguage::English, "Level 5\nPassed!"},
        {SystemLanguage::ChineseSimplified, "Level 5\n通关！"},
        {SystemLanguage::Japanese, "レベル 5\nクリアー!"},
    };
    for (const Case& c : cases) {
        StartOnDevice(c.device);
        // A number and a list of strings are two ways to pass the same parameter, and both must
        // give the identical text, line break included.
        EXPECT_EQ(LanguageTranslater::Loc("clear.pass", 5), c.text);
        EXPECT_EQ(LanguageTranslater::Loc("clear.pass", {"5"}), c.text);
    }
}

TEST_F(LocalisationTest, TheTableCarriesEnglishInTheJapaneseColumnWhereTheGameSaysSo) {
    StartOnDevice(SystemLanguage::Japanese);
    EXPECT_EQ(LanguageTranslater::Loc("title.best"), "Best : ");
    EXPECT_EQ(LanguageTranslater::Loc("skin.newcolor"), "New\nColor!");
    EXPECT_EQ(LanguageTranslater::Loc("title.garage"), "ガレージ");
    // The total is pinned, so adding or removing an entry means changing this number too.
    EXPECT_EQ(LanguageTranslater::langMap().size(), 38u);  // the built-in sixteen and twenty-two of the game's screens
}

// A key that is not found comes back untouched, before any parameter is filled in: "no.such {0}"
// with 7 stays as it is and does not become "no.such 7". The empty key follows the same rule.
TEST_F(LocalisationTest, AMissingKeyReturnsItselfWithOrWithoutParameters) {
    StartOnDevice(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageTranslater::Loc("no.such {0}"), "no.such {0}");
    EXPECT_EQ(LanguageTranslater::Loc("no.such {0}", 7), "no.such {0}");
    EXPECT_EQ(LanguageTranslater::Loc(""), "");
}

// Japanese comes from the device here, not from the player. Choosing it again must not turn it
// into a stored choice, or a later change of the device language would no longer be followed.
TEST_F(LocalisationTest, SettingTheCurrentLanguageAgainNeitherStoresNorNotifies) {
    StartOnDevice(SystemLanguage::Japanese);
    int calls = 0;
    // A listener added straight to the event is not run on registration, so the count can stay at
    // 0. AddActiveChangeListener, used in the next test, does run its listener at once.
    LanguageTranslater::OnChangedLang().Add([&] { ++calls; });
    LanguageTranslater::SetLangByUser(SystemLanguage::Japanese);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(LanguageTranslater::HasUserSetting());
    EXPECT_FALSE(PreferenceStore::Current().HasKey("LangSettingByUser"));
}

TEST_F(LocalisationTest, ThePlayersChoiceIsStoredAnnouncedAndOutlivesTheDeviceLanguage) {
    StartOnDevice(SystemLanguage::English);
    int calls = 0;
    // The id returned here is the one the event's Remove takes further down.
    auto id = LanguageTranslater::AddActiveChangeListener([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // run once on registration
    LanguageTranslater::SetLangByUser(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), SystemLanguage::ChineseSimplified);
    // The choice is stored as the language's number. The default of -1 makes a missing key fail
    // the check. Renumbering the enum would break choices that players have already stored.
    EXPECT_EQ(PreferenceStore::Current().GetInt("LangSettingByUser", -1), 40);
    // SetLangByUser has written the store out by the time it returns, so the choice does not wait
    // for a later flush.
    EXPECT_FALSE(PreferenceStore::Current().HasUnflushedChanges());
    LanguageTranslater::OnChangedLang().Remove(id);
    // This is a real change of language, so the count staying at 2 is due to the removal. It also
    // makes Japanese the stored choice that the next start must find.
    LanguageTranslater::SetLangByUser(SystemLanguage::Japanese);
    EXPECT_EQ(calls, 2);

    // Next start, on a device in English: the choice holds.
    StartOnDevice(SystemLanguage::English);
    EXPECT_TRUE(LanguageTranslater::HasUserSetting());
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), SystemLanguage::Japanese);
}

// The key exists but holds text where a number is expected. The device is Japanese, so an English
// text shows that the stored 0 still counts as the player's choice and is not replaced by the
// device language.
TEST_F(LocalisationTest, AnUnreadableStoredChoiceReadsAsZeroAndShowsEnglish) {
    PreferenceStore::Current().SetString("LangSettingByUser", "ja");
    StartOnDevice(SystemLanguage::Japanese);
    EXPECT_EQ(static_cast<int>(LanguageTranslater::GetLang()), 0);
    EXPECT_EQ(LanguageTranslater::Loc("play.nextlevel"), "Next Level");
}

TEST(FormatCompositeTest, ReplacesNumberedParameters) {
    struct Case {
        const char* text;
        const char* result;
    };
    const std::vector<std::string> params{"a", "b"};
    // A format after the colon is dropped, so {1:D2} gives plain "b". Doubled braces become single
    // literal ones. With two parameters {2} is out of range and stays as written, as do {x} and a
    // lone brace: a malformed text is shown, not treated as an error.
    const Case cases[] = {
        {"{0}-{1}-{0}", "a-b-a"},   {"{1:D2}", "b"}, {"{{0}} {0}", "{0} a"}, {"{2} {x} {", "{2} {x} {"},
        {"no braces", "no braces"}, {"}{0}", "}a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Vornik::FormatComposite(c.text, params), c.result) << c.text;
}

TEST_F(LocalisationTest, ABadTableIsAnErrorNamingTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* path;
    };
    // The cases are a missing column, a key used twice, a number where text is expected and a
    // column the table does not know. Entries count from 0, and for a duplicate the later entry is
    // named, hence entries[1].key.
    const Case cases[] = {
        {R"({"entries": [{"key": "a", "English": "A", "Japanese": "A"}]})", "entries[0].Chinese"},
        {R"({"entries": [{"key": "a", "English": "A", "Japanese": "A", "Chinese": "A"},
                         {"key": "a", "English": "B", "Japanese": "B", "Chinese": "B"}]})",
         "entries[1].key"},
        {R"({"entries": [{"key": "a", "English": 3, "Japanese": "A", "Chinese": "A"}]})",
         "entries[0].English"},
        {R"({"entries": [{"key": "a", "English": "A", "Japanese": "A", "Chinese": "A", "Korean": "A"}]})",
         "entries[0].Korean"},
    };
    for (const Case& c : cases) {
        std::string file = WriteTempAsset("strings_bad.json", c.text);
        try {
            Vornik::LoadLangTable(file);
            // Without this line a table that loads without complaint would skip the catch block
            // and the case would pass.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

}  // namespace

// Broken settings and strings files: the game reads the copies built into it and says so, naming each
// file, instead of playing with keys for texts, no layer names and the physics' defaults.
TEST_F(LocalisationTest, BrokenSettingsAndStringsFilesAreReadFromTheCopiesBuiltIntoTheGame) {
    // The root, the layer number and the pair count are taken while the shipped files are still in
    // use. They are what the built-in copies are compared with below.
    const fs::path shipped = Resources::Root();
    const int ropeLayer = Layers::NameToLayer("Rope");
    const size_t ignoredPairs = PhysicsSettings::LoadOrDefault()->ignoreCollisions.size();
    // A negative layer or zero pairs would make the later comparisons hold for missing data as
    // well. The ASSERTs stand before the root is changed, so stopping here leaves nothing to put
    // back.
    ASSERT_GE(ropeLayer, 0);
    ASSERT_GT(ignoredPairs, 0u);
    const fs::path broken = fs::path(dir_) / "assets";
    fs::create_directories(broken / "settings");
    fs::create_directories(broken / "strings");
    // Each file fails in its own way: 1e999 is too large for a floating-point number, the layers
    // file breaks off in the middle, and the strings file is valid JSON with a number in place of
    // the list. Each temporary stream closes at the end of its statement, so the files are
    // complete before anything reads them.
    std::ofstream(broken / "settings/physics.json") << R"({"gravity": [0, 1e999, 0]})";
    std::ofstream(broken / "settings/layers.json") << R"({"layers": )";
    std::ofstream(broken / "strings/strings.json") << R"({"entries": 3})";
    // The new root comes first, then the cache is emptied and the layers are read again. Otherwise
    // data already loaded from the shipped files would answer and the broken ones would not be
    // tried.
    Resources::SetRoot(broken);
    Resources::ClearCache();
    Layers::Reload();
    EXPECT_EQ(Layers::NameToLayer("Rope"), ropeLayer);
    EXPECT_EQ(PhysicsSettings::LoadOrDefault()->ignoreCollisions.size(), ignoredPairs);
    EXPECT_EQ(LanguageTranslater::Loc("play.nextlevel"), "Next Level");
    for (const char* file : {"settings/layers.json", "settings/physics.json", "strings/strings.json"})
        EXPECT_TRUE(log_->Contains(file, Log::Level::Error)) << file;
    // Root, cache and layers are shared by the whole test program, so they are put back in the
    // same order for the tests that follow.
    Resources::SetRoot(shipped);
    Resources::ClearCache();
    Layers::Reload();
}
