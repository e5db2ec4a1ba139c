#pragma once
// Decides which level is played, builds its stages one after another, slides each new stage into
// view when the previous one is cleared, rebuilds a stage on retry, schedules bonus levels and
// reports every stage start, clear and failure to the stage score service.
#include <functional>
#include <optional>

#include "framework/core/StageManager.h"
#include "game/stage/LevelTable.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class Stage;
class StageSlider;
class StageIconList;
class RemainBallIconList;
class LuckyBoxIcon;
namespace Vornik {
class BaseEffect;
class Background;
}  // namespace Vornik

class ThisStageManager : public Vornik::StageManager {
  public:
    PLATFORM_COMPONENT_NAME(ThisStageManager)

    static constexpr const char* IsBonusStageKey = "IsBonusStage";
    static constexpr const char* BonusStageIdKey = "BonusStageId";
    // Times of the change of stage.
    static constexpr float kAdvertLeadTime = 0.5f;
    static constexpr float kSlideDelay = 0.75f;
    static constexpr float kSlideDuration = 1.0f;
    static constexpr float kStartReportDelay = 0.2f;
    static constexpr float kClearVolume = 0.7f;
    // From the knock that clears a level's last stage to its level-clear (or lucky box) screen.
    static constexpr float kLevelClearPause = 0.8f;

    // The level in play.
    struct StageInfo {
        int currentLevel = 0;
        LevelInfo levelInfo;
        bool hasChestKey = false;
        bool hasLuckyBox = false;
        LevelType levelType = LevelType::Normal;

        StageInfo(LevelInfo info, LevelType type) : levelInfo(std::move(info)), levelType(type) {}
        int MaxLevelCount() const { return static_cast<int>(levelInfo.stageList.size()); }
        // Read on first use (once per process); empty, with the load error logged, when it is bad.
        platform::Asset<platform::Template> GetStageTemplate() const {
            return platform::Resources::TryLoad<platform::Template>(StageTemplatePath());
        }
        const std::string& StageTemplatePath() const { return levelInfo.stageList.at(currentLevel); }
        bool IsStageClear() const { return currentLevel + 1 == MaxLevelCount(); }
        LevelType MyLevelType() const { return levelType; }
    };

    // The stage manager of the scene, as this game's class (null when the scene has another one).
    static ThisStageManager* Get();

    void Fields(platform::FieldVisitor& v) override;

    void CreateStage() override;
    bool IsBonusStage() const;
    int GetBonusStageId();
    void SpawnedBonusStage();
    void ResistNextBonusStage();
    // Stores bonus level `index` as the one the next scene plays (outside play: the command line,
    // the solver).
    static void StoreBonusLevel(int index);

    void OnClear(bool isSkipInterstitial);
    void ShowNextStage(bool isSkipInterstitial);
    void SpawnNextStage();
    void OnSlided();
    void SendStartStageData();

    // Rebuilds the stage in play after the retry interstitial; ignored while the view changes stage,
    // on a stage already won and in bonus levels.
    void Retry();
    void OnRetry(std::function<void()> action);
    void OnUsedBall(int remainCount);
    void GetChestKey();
    void GetLuckyBox();

    Stage* CurrentStage() const { return currentStage.get(); }
    Stage* NextStage() const { return nextStage.get(); }
    ColorType NextColorType() const override;
    void TakeColors(Stage& stage);
    StageSlider* MyStageSlider() const { return stageSlider.get(); }
    const std::optional<StageInfo>& MyStageInfo() const { return stageInfo; }
    LevelType MyLevelType() const { return stageInfo ? stageInfo->levelType : LevelType::Normal; }
    bool UsedRetry() const { return totalRetryCount > 1; }
    bool HasChestKey() const { return stageInfo && stageInfo->hasChestKey; }
    bool HasLuckyBox() const { return stageInfo && stageInfo->hasLuckyBox; }
    bool CanHideLuckyBox() const { return HasLuckyBox(); }
    bool CanRetry() const { return canRetry; }
    int StageId() const { return stageId; }
    int RetryCount() const { return retryCount; }
    int TotalRetryCount() const { return totalRetryCount; }
    int BonusStageCount() const { return bonusStageCount; }

    // The level table entry for level number (or bonus counter) n.
    static const LevelInfo& ChooseLevelInfo(const LevelTable& table, int n);

    // Plays this one stage template as a level of its own, in place of the tables (empty: the
    // tables again). For trying out a stage from the command line.
    static void PlayOnlyStage(std::string templatePath) { OnlyStage() = std::move(templatePath); }

  private:
    static std::string& OnlyStage() {
        thread_local std::string path;  // per game thread, as the solver plays games side by side
        return path;
    }
    // The level of the one stage PlayOnlyStage named; false (with the error logged) when it does not load.
    bool ChooseOnlyStage();
    void CreateNormalStage();
    void CreateBonusStage();
    StageIconList* StageIcons();
    RemainBallIconList* RemainBalls();
    // Builds a stage from the template in play at `position`; null (with the error logged) on failure.
    Stage* BuildStage(const glm::vec3& position, int id);
    void ReportStartStage();
    void ReportSuccess();
    void ReportFail();

    platform::Routine Trans();
    platform::Routine PauseBeforeLevelEnd();
    void ShowLevelEnd();
    platform::Routine DelaySpawnNextStage();
    platform::Routine SendStageData();

    platform::Asset<LevelTable> normalLevelTable;
    platform::Asset<LevelTable> bonusLevelTable;
    platform::Ref<StageIconList> stageIconList;
    platform::Ref<RemainBallIconList> remainBallIconList;
    platform::Ref<StageSlider> stageSlider;
    platform::Ref<Vornik::BaseEffect> smallPriseEffect;
    platform::Ref<Vornik::Background> background;
    platform::Ref<LuckyBoxIcon> boxIcon;  // the play screen's gift, found in the overlay

    platform::Ref<Stage> prevStage;
    platform::Ref<Stage> currentStage;
    platform::Ref<Stage> nextStage;
    std::optional<ColorType> building;  // the stage being made, while its objects take their colours
    std::optional<StageInfo> stageInfo;
    int stageId = 0;
    int retryCount = 0;
    int totalRetryCount = 0;
    bool canRetry = true;
    int bonusStageCount = 0;
};
