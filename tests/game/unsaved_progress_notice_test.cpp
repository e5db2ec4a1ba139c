// The notice that progress is not being saved: when the preference store cannot be written (here a
// folder stands where its file should be), the game still plays and tells the player so, once, in
// their language, over whatever screen is up; with a store that saves, nothing is said.
#include <filesystem>

#include "StageFixture.h"
#include "game/GameSetup.h"
#include "platform/core/SceneObject.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/localisation/LanguageTranslater.h"
#include "ui/text/UnsavedProgressNotice.h"

namespace {

namespace fs = std::filesystem;
using platform::SystemLanguage;

class UnsavedProgressNoticeTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    void TearDown() override {
        platform::ClearDeviceSystemLanguageOverride();
        Vornik::LanguageTranslater::Reset();
        StageTest::TearDown();
    }
    // Moves the data folder to one whose store cannot be opened for writing.
    void StoreCannotBeWritten() {
        fs::path folder = fs::path(dataDir_) / "unwritable";
        fs::create_directories(folder / platform::PreferenceStore::FileName);
        platform::DataFolder::SetPath(folder);
        ASSERT_FALSE(platform::PreferenceStore::Current().saving());
    }
    void StartIn(SystemLanguage language) {
        platform::SetDeviceSystemLanguageOverride(language);
        Vornik::LanguageTranslater::Reset();
        engine().LoadSceneNow("game");
        Frames(2);
    }
    Vornik::UnsavedProgressNotice& Notice() {
        auto* notice = scene().FindObjectOfType<Vornik::UnsavedProgressNotice>(true);
        EXPECT_NE(notice, nullptr);
        return *notice;
    }
    platform::ui::Text& Label() { return *Notice().label->text(); }
    // Drawn: active, with its label on, and not faded out by its group.
    bool Shown() {
        auto* group = Notice().gameObject()->GetComponent<platform::ui::CanvasGroup>();
        return Notice().gameObject()->activeInHierarchy() && Label().enabled() && group && group->alpha > 0.0f;
    }
};

TEST_F(UnsavedProgressNoticeTest, AStoreThatSavesSaysNothing) {
    StartIn(SystemLanguage::English);
    Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Events("notice").empty());
}

TEST_F(UnsavedProgressNoticeTest, AStoreThatCannotBeWrittenIsSaidOnceInThePlayersLanguageAndFades) {
    struct Case {
        SystemLanguage language;
        const char* text;
    };
    for (const Case& c : {Case{SystemLanguage::English, "Progress is not being saved"},
                          Case{SystemLanguage::Japanese, "進行状況が保存されていません"},
                          Case{SystemLanguage::ChineseSimplified, "游戏进度未能保存"}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TearDown();
        SetUp();
        StoreCannotBeWritten();
        StartIn(c.language);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Label().text, c.text);
        auto notices = Events("notice");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]["key"], "notice.notsaved");
        EXPECT_EQ(notices[0]["text"], c.text);

        // It stays a few seconds, then fades out and hides.
        Frames(3 * 60);
        EXPECT_TRUE(Shown());
        Frames(3 * 60);
        EXPECT_FALSE(Shown());

        // Said once: a new scene in the same stretch of failed saves says nothing more.
        engine().LoadSceneNow("game");
        Frames(60);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Events("notice").size(), 1u);
    }
}

}  // namespace
