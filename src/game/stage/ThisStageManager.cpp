/*
 * Runs a level as a row of stages: the saved state picks a normal or bonus level, and its first
 * stage is built at the origin. A cleared stage leads through an optional advert to
 * SpawnNextStage, Trans and OnSlided, which makes the new stage current, deletes the old one and
 * reports the start. The last stage leads to ShowLevelEnd instead. The stage index in stageInfo
 * moves on when a stage is spawned, but stageId only once it has slid in, so code between the two
 * must not assume they agree.
 */
#include "game/stage/ThisStageManager.h"

#include "framework/environment/Background.h"
#include "framework/lifecycle/GameManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/placement/BaseEffect.h"
#include "game/gimmick/BaseBlock.h"
#include "game/reward/LuckyBoxIcon.h"
#include "game/reward/VornikAdManager.h"
#include "game/rope/BaseHook.h"
#include "game/sound/ThisSoundManager.h"
#include "game/stage/GameServices.h"
#include "game/stage/RemainBallIconList.h"
#include "game/stage/Stage.h"
#include "game/stage/StageIconList.h"
#include "game/stage/StageLimits.h"
#include "game/stage/StageSlider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "sdk/ads/AdManager.h"
#include "sdk/analytics/StageScoreManager.h"

PLATFORM_COMPONENT(ThisStageManager)

namespace {
Mabble::StageScoreManager& ScoreService(LevelType type) {
    // The two kinds are scored apart because their ids overlap: id 4 is both the first stage of
    // normal level 1 and bonus level 4.
    return type == LevelType::Bonus ? Mabble::StageScoreManager::BonusStage()
                                    : Mabble::StageScoreManager::Default();
}
}  // namespace

ThisStageManager* ThisStageManager::Get() {
    return dynamic_cast<ThisStageManager*>(StageManager::Instance());
}

void ThisStageManager::Fields(platform::FieldVisitor& v) {
    v("normalLevelTable", normalLevelTable);
    v("bonusLevelTable", bonusLevelTable);
    v("stageIconList", stageIconList);
    v("remainBallIconList", remainBallIconList);
    v("stageSlider", stageSlider);
    v("smallPriseEffect", smallPriseEffect);
    v("background", background);
}

const LevelInfo& ThisStageManager::ChooseLevelInfo(const LevelTable& table, int n) {
    // With a MaxLevel of 50, n = 49 still takes GetTargetLevelInfo, while n = 50 and above go to
    // GetLevelInfo.
    return n < table.MaxLevel() ? table.GetTargetLevelInfo(n) : table.GetLevelInfo(n);
}

void ThisStageManager::CreateStage() {
    // A stage named through PlayOnlyStage wins over a scheduled bonus level, whose flag then stays
    // saved for a later scene.
    if (IsBonusStage() && OnlyStage().empty())
        CreateBonusStage();
    else
        CreateNormalStage();
}

bool ThisStageManager::IsBonusStage() const {
    return GameServices::LoadBool(IsBonusStageKey, false);
}

int ThisStageManager::GetBonusStageId() {
    // The member serves as the default, so the count starts at 0 while nothing is saved.
    // CreateBonusStage relies on this load: SpawnedBonusStage adds to the member, not to the saved
    // value.
    bonusStageCount = GameServices::LoadInt(BonusStageIdKey, bonusStageCount);
    return bonusStageCount;
}

void ThisStageManager::SpawnedBonusStage() {
    GameServices::SaveBool(IsBonusStageKey, false);
    bonusStageCount += 1;
    GameServices::SaveInt(BonusStageIdKey, bonusStageCount);
}

void ThisStageManager::ResistNextBonusStage() {
    GameServices::SaveBool(IsBonusStageKey, true);
}

void ThisStageManager::StoreBonusLevel(int index) {
    GameServices::SaveBool(IsBonusStageKey, true);
    GameServices::SaveInt(BonusStageIdKey, index);
}

Stage* ThisStageManager::BuildStage(const glm::vec3& position, int id) {
    // Needs stageInfo to be set and its currentLevel to lie inside stageList, since the path is
    // read with at(), which throws beyond the end.
    const auto stageTemplate = stageInfo->GetStageTemplate();
    if (!stageTemplate) return nullptr;  // its load error is logged
    platform::SceneObject* obj = platform::Instantiate(stageTemplate, position, glm::quat(1, 0, 0, 0));
    Stage* stage = obj ? obj->GetComponent<Stage>() : nullptr;
    if (!stage) {
        platform::Log::Error("stage template " + stageInfo->StageTemplatePath() +
                             " has no Stage component on its root");
        if (obj) platform::Destroy(obj);
        return nullptr;
    }
    stage->SetId(id);
    stage->SetSourceTemplate(stageTemplate);
    TakeColors(*stage);
    platform::Trace::Write(
        "stage_built",
        {{"stage_id", id}, {"template", stageInfo->StageTemplatePath()}, {"index", stageInfo->currentLevel}});
    return stage;
}

bool ThisStageManager::ChooseOnlyStage() {
    LevelInfo info(0, 1);
    // A lone stage has no table entry, so it borrows the spacing of normal level 0, or 20 without
    // a table.
    info.distance = normalLevelTable ? ChooseLevelInfo(*normalLevelTable, 0).distance : 20;
    try {
        // A bad file, or one over what a stage may hold, fails here, named.
        StageLimits::Check(*platform::Resources::Load<platform::Template>(OnlyStage()));
        info.stageList.push_back(OnlyStage());
    } catch (const platform::LoadError& e) {
        platform::Log::Error(std::string("the stage to play does not load: ") + e.what());
        return false;
    }
    // Reached only after the template has loaded and passed the limits, so a failure leaves the
    // previous stageInfo untouched.
    stageInfo.emplace(std::move(info), LevelType::Normal);
    return true;
}

void ThisStageManager::CreateNormalStage() {
    if (!OnlyStage().empty()) {
        if (!ChooseOnlyStage()) return;
    } else if (!normalLevelTable) {
        platform::Log::Error("ThisStageManager: normalLevelTable is not set");
        return;
    }
    int n = GameServices::CurrentLevel();
    if (OnlyStage().empty())
        stageInfo.emplace(ChooseLevelInfo(*normalLevelTable, n), normalLevelTable->levelType);
    // Gives each level a block of four ids: level 3 starts at 12 and its four stages use 12 to 15.
    // OnClear's bonus schedule counts on this spacing.
    stageId = n << 2;
    currentStage = BuildStage(glm::vec3(0.0f), stageId);
    if (!currentStage) return;
    currentStage->Prepare();
    // The first stage is already in place, so the stage's own OnSlided is called directly. The
    // manager's OnSlided would also raise stageId and report the start at once.
    currentStage->OnSlided();
    platform::Trace::Write("stage_live", {{"stage_id", stageId}});
    if (stageSlider) stageSlider->distance = stageInfo->levelInfo.distance;
    if (StageIconList* icons = StageIcons()) icons->Prepare(stageInfo->MaxLevelCount());
    // Outside a change of stage both references name the stage in view, and NextColorType asks
    // nextStage first.
    nextStage = currentStage;
    StartRoutine(SendStageData());
    if (background) background->Init();
}

void ThisStageManager::CreateBonusStage() {
    if (!bonusLevelTable) {
        platform::Log::Error("ThisStageManager: bonusLevelTable is not set");
        return;
    }
    int n = GetBonusStageId();
    stageInfo.emplace(ChooseLevelInfo(*bonusLevelTable, n), bonusLevelTable->levelType);
    stageId = n;
    currentStage = BuildStage(glm::vec3(0.0f), stageId);
    // Only the setup depends on the build. SpawnedBonusStage below runs either way, so a bonus
    // level that fails to build is passed over rather than tried again in the next scene.
    if (currentStage) {
        currentStage->Prepare();
        currentStage->OnSlided();
        platform::Trace::Write("stage_live", {{"stage_id", stageId}});
        if (RemainBallIconList* balls = RemainBalls()) balls->Prepare();
        // A bonus level counts balls, not stages.
        if (StageIconList* icons = StageIcons()) icons->Deactivate();
        nextStage = currentStage;
        StartRoutine(SendStageData());
        if (background) background->Init();
    }
    // The schedule is cleared and the counter advanced before the bonus level is played.
    SpawnedBonusStage();
}

platform::Routine ThisStageManager::SendStageData() {
    co_await platform::Wait(kStartReportDelay);
    SendStartStageData();
}

void ThisStageManager::SendStartStageData() {
    ScoreService(MyLevelType()).StartStage(stageId);
}

// Its objects initialised while the stage was being made, before it was known which stage they
// belong to: they take the materials of its colour scheme now.
void ThisStageManager::TakeColors(Stage& stage) {
    // While this is set, NextColorType answers with the new stage's scheme, although nextStage may
    // still be the stage before it. It must be reset afterwards, or later stages would keep
    // getting this scheme.
    building = stage.MyColorType();
    for (auto* block : stage.gameObject()->GetComponentsInChildren<BaseBlock>(true)) block->Init();
    for (auto* hook : stage.gameObject()->GetComponentsInChildren<BaseHook>(true)) hook->OnUpdateMat();
    building.reset();
}

ColorType ThisStageManager::NextColorType() const {
    if (building) return *building;
    if (Stage* next = nextStage.get()) return next->MyColorType();
    if (Stage* current = currentStage.get()) return current->MyColorType();
    return ColorType::Normal;
}

void ThisStageManager::OnClear(bool isSkipInterstitial) {
    if (!stageInfo) return;
    platform::Trace::Write("stage_clear", {{"stage_id", stageId}, {"skipped", isSkipInterstitial}});
    if (auto* sound = ThisSoundManager::Get()) sound->PlaySE(AudioClipType::Clear, kClearVolume);
    // The icon and score calls come before ShowNextStage, which with a skipped interstitial spawns
    // the next stage at once and so raises currentLevel.
    if (StageIconList* icons = StageIcons(); icons && MyLevelType() == LevelType::Normal)
        icons->OnClear(stageInfo->currentLevel);
    ScoreService(MyLevelType()).Success(stageId, 0, 0);
    if (!stageInfo->IsStageClear()) {
        ShowNextStage(isSkipInterstitial);
        return;
    }
    platform::Trace::Write("level_clear", {{"level", GameServices::CurrentLevel()}});
    // Normal levels of four stages hit this every third level: level 2 ends on id 11 and level 5
    // on id 23, giving 12 and 24. The flag is only saved here; CreateStage acts on it when a later
    // scene starts.
    if (MyLevelType() == LevelType::Normal && (stageId + 1) % 12 == 0) ResistNextBonusStage();
    if (isSkipInterstitial) {
        ShowLevelEnd();
        return;
    }
    // The last knock gets its moment: the celebration plays over the stage before the level's end.
    if (smallPriseEffect) smallPriseEffect->Play();
    StartRoutine(PauseBeforeLevelEnd());
}

platform::Routine ThisStageManager::PauseBeforeLevelEnd() {
    co_await platform::Wait(kLevelClearPause);
    ShowLevelEnd();
}

void ThisStageManager::ShowLevelEnd() {
    if (!stageInfo) return;
    // A lucky box replaces the level-clear call: the box room is shown and LevelClear is not
    // called from here.
    if (stageInfo->hasLuckyBox) {
        if (auto* panels = Vornik::PanelSwitcher::Instance()) panels->SwitchEvent(Vornik::PanelType::BoxRoom);
    } else if (auto* game = Vornik::GameManager::Instance()) {
        game->LevelClear();
    }
}

void ThisStageManager::ShowNextStage(bool isSkipInterstitial) {
    if (smallPriseEffect) smallPriseEffect->Play();
    if (isSkipInterstitial)
        SpawnNextStage();
    else
        StartRoutine(DelaySpawnNextStage());
}

platform::Routine ThisStageManager::DelaySpawnNextStage() {
    // Uses the retries of the whole level, not of the last stage: one retry in all still takes the
    // plain key, two or more take the other.
    std::string key = totalRetryCount < 2 ? VornikAdManager::GetStageClearKey()
                                          : VornikAdManager::GetStageClearWithRetryKey();
    auto& ads = Mabble::AdManager::Instance();
    // The lead time is spent only when an advert is due; otherwise the request below goes out at
    // once.
    if (ads.ShouldShowAd(key)) co_await platform::Wait(kAdvertLeadTime);
    // The advert may report back after the scene has gone, so the callback holds a Ref and does
    // nothing once the manager is destroyed.
    platform::Ref<ThisStageManager> self(this);
    auto next = [self] {
        if (self) self->SpawnNextStage();
    };
    // An advert error moves on to the next stage just as a shown advert does, so play does not
    // stall.
    ads.ShowInterstitialWithKey(key, next, [next](Mabble::AdManager::Error) { next(); });
}

void ThisStageManager::SpawnNextStage() {
    if (!stageInfo || stageInfo->IsStageClear()) return;
    // Must come before BuildStage, which reads the template path at currentLevel.
    stageInfo->currentLevel += 1;
    prevStage = currentStage;
    glm::vec3 position = stageSlider ? stageSlider->GetNextStagePos()
                                     : glm::vec3(static_cast<float>(stageInfo->levelInfo.distance), 0, 0);
    // Takes stageId + 1 because stageId itself is raised only in OnSlided; until then reports
    // still concern the cleared stage.
    nextStage = BuildStage(position, stageId + 1);
    if (!nextStage) return;
    nextStage->Prepare();
    StartRoutine(Trans());
}

platform::Routine ThisStageManager::Trans() {
    // Retry stays blocked from here until OnSlided, since prevStage, currentStage and nextStage
    // are in transit and a rebuild would replace the wrong one.
    canRetry = false;
    co_await platform::Wait(kSlideDelay);
    platform::Ref<ThisStageManager> self(this);
    if (stageSlider && nextStage)
        stageSlider->SlideToNextStage(nextStage->gameObject(), kSlideDuration, [self] {
            if (self) self->OnSlided();
        });
    else
        OnSlided();
    // Does not wait for the slide's callback, so the pins are refreshed without regard to whether
    // OnSlided has run.
    if (nextStage) nextStage->RefreshPinState();
}

void ThisStageManager::OnSlided() {
    // currentStage takes over the new stage before the old one is deleted through prevStage, so it
    // does not point at a stage being removed.
    currentStage = nextStage;
    if (prevStage) {
        prevStage->Delete(false);
        prevStage.reset();
    }
    canRetry = true;
    // Raised before the trace and the start report, which must carry the new stage's id. Only
    // retryCount starts afresh; totalRetryCount runs on for the advert key and UsedRetry.
    stageId += 1;
    retryCount = 0;
    if (nextStage) {
        nextStage->OnSlided();
        platform::Trace::Write("stage_live", {{"stage_id", stageId}});
    }
    SendStartStageData();
}

void ThisStageManager::Retry() {
    if (!canRetry || !currentStage || !stageInfo) return;
    // A won stage is never thrown away (the retry icon stays tappable until the view slides on),
    // and a bonus stage has no retry.
    if (currentStage->IsCleared() || MyLevelType() == LevelType::Bonus) return;
    platform::Trace::Write("retry", {{"stage_id", stageId}});
    // The failure is reported before the advert and the new start after the rebuild, so each retry
    // is a fail and a start under the same stageId.
    ScoreService(MyLevelType()).Fail(stageId);
    platform::Ref<ThisStageManager> self(this);
    OnRetry([self] {
        if (!self) return;
        ThisStageManager& m = *self;
        if (m.currentStage) m.currentStage->Delete(true);
        // The rebuilt stage goes where the view now rests, which is no longer the origin once a
        // slide has happened. currentLevel is unchanged, so BuildStage picks the same template
        // again.
        glm::vec3 position = m.stageSlider ? m.stageSlider->currentPos : glm::vec3(0.0f);
        m.currentStage = m.BuildStage(position, m.stageId);
        m.nextStage = m.currentStage;
        if (m.currentStage) {
            m.currentStage->Prepare();
            m.currentStage->OnSlided();
            platform::Trace::Write("stage_live", {{"stage_id", m.stageId}});
        }
        m.retryCount += 1;
        m.totalRetryCount += 1;
        GameServices::OnRetryed(m.retryCount);
        // retryCount has just been raised, so this is traced from the second retry of the same
        // stage onward.
        if (m.retryCount > 1) platform::Trace::Write("skip_offered", {{"stage_id", m.stageId}});
        m.SendStartStageData();
    });
}

void ThisStageManager::OnRetry(std::function<void()> action) {
    // Both callbacks share one action, so the stage is rebuilt whether the advert is shown or
    // fails.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    Mabble::AdManager::Instance().ShowInterstitialWithKey(
        VornikAdManager::GetRetryKey(), [shared] { (*shared)(); },
        [shared](Mabble::AdManager::Error) { (*shared)(); });
}

// The HUD's lists live on the game panel of the canvas, which is a scene object of its own: found
// there when the fields are not set.
StageIconList* ThisStageManager::StageIcons() {
    if (!stageIconList) stageIconList = platform::ActiveScene().FindObjectOfType<StageIconList>(true);
    return stageIconList.get();
}

RemainBallIconList* ThisStageManager::RemainBalls() {
    if (!remainBallIconList) remainBallIconList = platform::ActiveScene().FindObjectOfType<RemainBallIconList>(true);
    return remainBallIconList.get();
}

void ThisStageManager::OnUsedBall(int remainCount) {
    if (RemainBallIconList* balls = RemainBalls()) balls->OnUse(remainCount);
}

void ThisStageManager::GetChestKey() {
    // Kept in stageInfo, so the key lasts through the level's remaining stages and retries and
    // goes when another level's info is put in place.
    if (stageInfo) stageInfo->hasChestKey = true;
}

void ThisStageManager::GetLuckyBox() {
    // Set before the icon is looked up: ShowLevelEnd opens the box room on this flag alone, even
    // when the scene has no icon.
    if (stageInfo) stageInfo->hasLuckyBox = true;
    if (!boxIcon) boxIcon = platform::ActiveScene().FindObjectOfType<LuckyBoxIcon>(true);
    if (boxIcon) {
        boxIcon->canShow = true;
        boxIcon->Activate();
    }
}
