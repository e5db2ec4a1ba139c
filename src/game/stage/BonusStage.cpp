/*
 * Runs three kinds of stage. BonusStage counts its balls down: one that leaves the frame or stops
 * goes through UsedBall, which either revives a ball or ends the stage in OnClear. FirstStage and
 * TutorialStage show a canvas with a finger hint in OnSlided and take it away in OnClear.
 */
#include "game/stage/BonusStage.h"

#include <algorithm>

#include "game/cut/TutorialFinger.h"
#include "game/reward/LevelClearPanel.h"
#include "game/stage/GameServices.h"
#include "game/stage/RopeBridge.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "ui/localisation/LanguageTranslater.h"

PLATFORM_COMPONENT(BonusStage)
PLATFORM_COMPONENT(FirstStage)
PLATFORM_COMPONENT(TutorialStage)

void BonusStage::Fields(platform::FieldVisitor& v) {
    Stage::Fields(v);
    v("ball", ball);
    v("revivePos", revivePos);
    v("rope", rope);
}

void BonusStage::Prepare() {
    Stage::Prepare();
    GameServices::SetLevelText(Vornik::LanguageTranslater::Loc("play.bonuslevel"));
    GameServices::EraseUnnecessaryUI();
    // The placed ball is the first one in play; a revived ball later replaces it here, while ball
    // itself is left unchanged.
    currentUseTarget = ball;
    ballTemplate = TemplateOf(ball.get());
}

void BonusStage::OnFrameOutBall() {
    // A ball still hanging on its rope does not count as used, and nothing is counted once the
    // stage is clear.
    if (isClear || RopeBridge::IsHanging(currentUseTarget.get())) return;
    UsedBall();
}

void BonusStage::OnStoppedBall() {
    // The qualified call runs this class's own version, even if a derived class overrides
    // OnFrameOutBall.
    BonusStage::OnFrameOutBall();
}

void BonusStage::UsedBall() {
    // From the initial 2, the first used ball leaves 1 and is revived; the second leaves 0 and
    // clears the stage.
    remainCount -= 1;
    if (auto* manager = ThisStageManager::Get()) manager->OnUsedBall(std::max(0, remainCount));
    if (remainCount <= 0)
        OnClear();
    else
        ReviveBall();
}

void BonusStage::ReviveBall() {
    platform::SceneObject* fresh = RopeBridge::ReviveBall(ballTemplate, rope.get(), revivePos, gameObject());
    if (fresh) {
        currentUseTarget = fresh;
        return;
    }
    // Without a ball to play, the level ends as if its balls were used up.
    platform::Log::Errorf("bonus stage '{}' cannot make a new ball from its template", gameObject()->name());
    OnClear();
}

void BonusStage::OnClear() {
    if (isClear) return;
    // The level-clear panel of this scene offers the claim video; a new scene starts without it.
    if (auto* panel = platform::ActiveScene().FindObjectOfType<LevelClearPanel>(true))
        panel->SetShowClaimButton(true);
    // Runs after the claim button is switched on, so the panel is already set up when the base
    // handles the clear.
    Stage::OnClear();
}

void FirstStage::Fields(platform::FieldVisitor& v) {
    Stage::Fields(v);
    v("tutorialCanvas", tutorialCanvas);
    v("finger", finger);
}

void FirstStage::OnSlided() {
    Stage::OnSlided();
    // An active canvas means that the hint is already showing, so a repeated call does not start
    // the finger again.
    if (!tutorialCanvas || tutorialCanvas->activeSelf()) return;
    tutorialCanvas->SetActive(true);
    if (finger) finger->PlayTutorial();
}

void FirstStage::OnClear() {
    if (finger) finger->StopLoop();
    if (tutorialCanvas) tutorialCanvas->SetActive(false);
    Stage::OnClear();
}

void TutorialStage::Fields(platform::FieldVisitor& v) {
    Stage::Fields(v);
    v("tutorialCanvas", tutorialCanvas);
    v("finger", finger);
    v("firstShownLevelNum", firstShownLevelNum);
}

void TutorialStage::OnSlided() {
    // The shown number is the current level plus one, so the default of 1 matches level 0. Unlike
    // FirstStage, this override does not call Stage::OnSlided.
    if (firstShownLevelNum != GameServices::ShownCurrentLevel() || !tutorialCanvas) return;
    tutorialCanvas->SetActive(true);
    if (finger) finger->PlayTutorial();
}

void TutorialStage::OnClear() {
    if (finger) finger->StopLoop();
    if (tutorialCanvas) tutorialCanvas->SetActive(false);
    Stage::OnClear();
}
