/*
 * Runs one stage from set-up to its outcome. Prepare builds the ropes, counts the targets and
 * collects the gimmicks, and OnSlided sets those gimmicks going. Knocks lower the target count
 * until OnClear reports the win to the stage manager. Balls that stop or leave the area lead
 * instead to RequestRetryOffer, whose routine waits for the pins and the target judge, then tests
 * everything again before showing the button. The flags isClear and wasDeleted are shared by both
 * paths and shut off late events.
 */
#include "game/stage/Stage.h"

#include "framework/geometry/ObjectSearcher.h"
#include "framework/placement/ObjectPutter.h"
#include "game/stage/BaseTarget.h"
#include "game/stage/GameServices.h"
#include "game/stage/RopeBridge.h"
#include "game/stage/Target3d.h"
#include "game/stage/TargetParent.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(Stage)

void Stage::Fields(platform::FieldVisitor& v) {
    v("colorType", colorType);
    v("ropeParent", ropeParent);
    v("targetParent", targetParent);
}

void Stage::Prepare() {
    CreateRope();
    CalcRemainTarget();
    if (colorType == ColorType::Rich)
        if (auto* putter = Vornik::ObjectPutter::Instance())
            if (platform::SceneObject* backdrop = putter->PutObject(
                    Vornik::SpawnerType::MapObject, Vornik::ObjectType::RichBackground, true)) {
                backdrop->transform().SetParent(&transform());
                // Set after the parent, so that the offset is relative to the stage.
                backdrop->transform().SetLocalPosition(glm::vec3(0, 0, 1.71f));
            }
    gimmickList.clear();
    // Gimmicks are kept as component references and cast back to the interface on use; one whose
    // reference has gone null then fails the cast and is skipped.
    for (IBaseGimmick* gimmick : gameObject()->GetComponentsInChildren<IBaseGimmick>(true))
        if (auto* component = dynamic_cast<platform::Component*>(gimmick))
            gimmickList.emplace_back(component);
}

// Climbs from the child to the stage collecting names, then follows them in reverse down the
// template's "children". For a child B under A the names are B, A and the path becomes "/A/B". The
// stage's own object gives the root node.
platform::Asset<platform::Template> Stage::TemplateOf(platform::SceneObject* child) const {
    if (!sourceTemplate || !child) return {};
    // The names from the stage's root down to the child, matched against the expanded tree.
    std::vector<std::string> names;
    for (platform::SceneObject* o = child; o != gameObject(); o = o->transform().parent()->gameObject()) {
        if (!o->transform().parent()) return {};  // not an object of this stage
        names.push_back(o->name());
    }
    const nlohmann::json* node = &sourceTemplate->root();
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const nlohmann::json* next = nullptr;
        if (auto kids = node->find("children"); kids != node->end() && kids->is_array())
            for (const auto& kid : *kids)
                if (kid.is_object() && kid.value("name", "") == *name) {
                    next = &kid;
                    break;
                }
        if (!next) return {};
        node = next;
        path += "/" + *name;
    }
    // A node that cannot stand as a template is logged and gives an empty result, so the caller
    // has to test for that.
    try {
        return platform::Asset<platform::Template>(
            platform::Template::FromJson(*node, sourceTemplate->file() + path));
    } catch (const platform::LoadError& e) {
        platform::Log::Error(e.what());
        return {};
    }
}

void Stage::CreateRope() {
    RopeBridge::CreateRopes(ropeParent.get());
}

BaseRope* Stage::GetRope(RopeType type) {
    Vornik::ObjectType objType;
    switch (type) {
        case RopeType::Rubber:
            objType = Vornik::ObjectType::RubberRope;
            break;
        case RopeType::Straight:
            objType = Vornik::ObjectType::StraightRope;
            break;
        default:
            return nullptr;
    }
    auto* putter = Vornik::ObjectPutter::Instance();
    platform::SceneObject* obj =
        putter ? putter->PutObject(Vornik::SpawnerType::Rope, objType, false) : nullptr;
    return RopeBridge::RopeOf(obj);
}

void Stage::CalcRemainTarget() {
    remainTargetCount = targetParent ? static_cast<int>(targetParent->TargetList().size()) : 0;
}

void Stage::OnSlided() {
    for (auto& ref : gimmickList)
        if (auto* gimmick = dynamic_cast<IBaseGimmick*>(ref.get())) gimmick->Active();
}

void Stage::FinishGimmick() {
    for (auto& ref : gimmickList)
        if (auto* gimmick = dynamic_cast<IBaseGimmick*>(ref.get())) gimmick->FinishGimmick();
}

void Stage::RefreshPinState() {
    if (targetParent) targetParent->Refresh();
}

// The flag goes up before anything is stopped or destroyed, so knocks and retry requests that
// still arrive during the deletion are ignored.
void Stage::Delete(bool isRetry) {
    wasDeleted = true;
    if (targetParent) targetParent->Stop(isRetry);
    platform::Destroy(gameObject());
}

void Stage::OnChangedBallSkin() {
    RopeBridge::UpdateBallSkins(gameObject());
}

void Stage::OnChangedPinSkin() {
    if (!targetParent) return;
    for (BasePin* pin : targetParent->gameObject()->GetComponentsInChildren<BasePin>(true))
        pin->UpdateModel();
}

void Stage::OnKnock(int num) {
    if (wasDeleted) return;
    // The count may drop below zero: with 1 left, a knock of 2 gives -1, which is traced as 0 and
    // still clears the stage.
    remainTargetCount -= num;
    platform::Trace::Write("knock", {{"stage_id", myId}, {"remaining", std::max(remainTargetCount, 0)}});
    if (IsClear()) OnClear();
}

void Stage::OnClear() {
    // Set first: IsClear is false from here on, so further knocks cannot report the win twice, and
    // CanOfferRetry refuses a waiting offer.
    isClear = true;
    HideRetry();
    if (targetParent) targetParent->Stop(false);
    if (auto* manager = ThisStageManager::Get()) manager->OnClear(false);
    RopeBridge::UpdateBallModels(gameObject(), false);
    FinishGimmick();
}

// Ends the stage as a clear but tells the manager it was skipped. Unlike OnClear it leaves the
// ball models and the gimmicks as they are.
void Stage::SkipStage() {
    if (isClear) return;
    isClear = true;
    HideRetry();
    if (targetParent) targetParent->Stop(false);
    if (auto* manager = ThisStageManager::Get()) manager->OnClear(true);
}

void Stage::OnFrameOutBall() {
    if (isClear) return;
    if (TrackedBallInPlay()) return;
    RequestRetryOffer();
}

void Stage::OnStoppedBall() {
    // The qualified name calls this class's version even when a subclass overrides OnFrameOutBall.
    Stage::OnFrameOutBall();
}

void Stage::OnBallLeftSideways(platform::SceneObject* body) {
    // The body that left may still be airborne inside the search box, so it is excluded; otherwise
    // it would block its own retry offer.
    if (TrackedBallInPlay(body)) return;
    RequestRetryOffer(body);
}

bool Stage::TrackedBallInPlay(platform::SceneObject* except) const {
    // The constants are half extents, so the box is 18 wide, 34 high and 2 deep, centred on the
    // stage.
    auto colliders = Vornik::ObjectSearcher::OverlapBox(
        transform().position(), glm::vec3(kSearchHalfX, kSearchHalfY, kSearchHalfZ), glm::vec3(0.0f),
        platform::Layers::Mask({"StageObject"}));
    return RopeBridge::AnyTrackedBallInPlay(colliders, except);
}

bool Stage::CanOfferRetry() const {
    if (isClear || wasDeleted || gameObject()->IsDestroyed()) return false;
    auto* manager = ThisStageManager::Get();
    if (!manager) return true;  // a stage on its own (tests, tools)
    // While the manager has another stage as current, this one stays silent, so a stage waiting
    // its turn or sliding out cannot bring up the button.
    return manager->CurrentStage() == this && manager->CanRetry() &&
           manager->MyLevelType() == LevelType::Normal;
}

bool Stage::AnyPinMoving() const {
    if (!targetParent) return false;
    const glm::vec3 centre = transform().position();
    for (const auto& ref : targetParent->TargetList()) {
        BaseTarget* target = ref.get();
        if (!target || !target->gameObject()->activeInHierarchy()) continue;
        auto* rb = target->gameObject()->GetComponent<platform::Rigidbody>();
        if (!rb) continue;
        // A pin that has left the stage's area falls on, but can no longer knock anything here.
        glm::vec3 d = glm::abs(target->transform().position() - centre);
        // With a half width of 9, a pin 10 units to the side is ignored however fast it falls.
        // Depth is not compared.
        if (d.x > kSearchHalfX || d.y > kSearchHalfY) continue;
        // Either kind of motion is enough: a pin spinning on the spot has not settled.
        if (glm::length(rb->velocity()) > kPinRestSpeed || glm::length(rb->angularVelocity()) > kPinRestSpin)
            return true;
    }
    return false;
}

void Stage::RequestRetryOffer(platform::SceneObject* leaving) {
    // One wait at a time: requests made while an offer is pending are dropped, as the running
    // routine will judge the final state anyway.
    if (!CanOfferRetry() || retryPending_) return;
    StartRoutine(OfferRetryWhenSettled(platform::Ref<platform::SceneObject>(leaving)));
}

platform::Routine Stage::OfferRetryWhenSettled(platform::Ref<platform::SceneObject> leaving) {
    retryPending_ = true;
    // The pins the ball hit may still be falling and clear the stage: wait until they lie still...
    const double settleUntil = platform::Time::TimeSinceStart() + kPinSettleLimit;
    while (AnyPinMoving() && platform::Time::TimeSinceStart() < settleUntil) co_await platform::NextFrame();
    // ...and for the target judge's next pass, which counts the pins that came to rest lying down.
    if (targetParent) {
        // A changed pass number means the judge has looked since the pins settled. The time limit
        // of two intervals keeps the routine from waiting forever if the judge no longer runs, and
        // the reference is tested each frame because the targets may go away meanwhile.
        const int pass = targetParent->JudgePasses();
        const double judgedBy = platform::Time::TimeSinceStart() + 2.0 * TargetParent::kJudgeInterval;
        while (targetParent && targetParent->JudgePasses() == pass &&
               platform::Time::TimeSinceStart() < judgedBy)
            co_await platform::NextFrame();
    }
    // Cleared before the exits below, so a refused offer does not block later requests.
    retryPending_ = false;
    // The waits span many frames, in which the stage may have been cleared, deleted or replaced,
    // so the test made at the request no longer holds.
    if (!CanOfferRetry()) co_return;
    if (TrackedBallInPlay(leaving.get())) co_return;  // another ball was released meanwhile
    OfferRetry();
}

void Stage::OfferRetry() {
    platform::Trace::Write("retry_offered", {{"stage_id", myId}});
    GameServices::UpdateRetryButtonState(true);
}

void Stage::HideRetry() {
    GameServices::UpdateRetryButtonState(false);
}
