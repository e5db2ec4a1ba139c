#include "game/stage/BonusStage.h"

#include <algorithm>

#include "game/stage/GameServices.h"
#include "game/stage/RopeBridge.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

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
    GameServices::SetLevelText("BONUS LEVEL");
    GameServices::EraseUnnecessaryUI();
    currentUseTarget = ball;
}

void BonusStage::OnFrameOutBall() {
    if (isClear || RopeBridge::IsHanging(currentUseTarget.get())) return;
    UsedBall();
}

void BonusStage::OnStoppedBall() {
    BonusStage::OnFrameOutBall();
}

void BonusStage::UsedBall() {
    remainCount -= 1;
    if (auto* manager = ThisStageManager::Get()) manager->OnUsedBall(std::max(0, remainCount));
    if (remainCount <= 0)
        OnClear();
    else
        ReviveBall();
}

void BonusStage::ReviveBall() {
    platform::SceneObject* source = ball ? ball.get() : currentUseTarget.get();
    if (platform::SceneObject* fresh = RopeBridge::ReviveBall(source, rope.get(), revivePos, gameObject()))
        currentUseTarget = fresh;
}

void BonusStage::OnClear() {
    if (isClear) return;
    GameServices::SetShowClaimButton(true);
    Stage::OnClear();
}

void FirstStage::Fields(platform::FieldVisitor& v) {
    Stage::Fields(v);
    v("tutorialCanvas", tutorialCanvas);
    v("finger", finger);
}

void FirstStage::OnSlided() {
    Stage::OnSlided();
    if (tutorialCanvas && !tutorialCanvas->activeSelf()) tutorialCanvas->SetActive(true);
}

void FirstStage::OnClear() {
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
    if (firstShownLevelNum == GameServices::ShownCurrentLevel() && tutorialCanvas)
        tutorialCanvas->SetActive(true);
}

void TutorialStage::OnClear() {
    if (tutorialCanvas) tutorialCanvas->SetActive(false);
    Stage::OnClear();
}
