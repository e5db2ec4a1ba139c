#pragma once
// One puzzle screen: its ropes, gimmicks and targets. Decides the two outcomes: clear (every target
// knocked, reported once) and no ball left in play (the retry button is offered). The offer waits
// until the pins have settled and the target judge has looked at them once more, so a ball that
// comes to rest while the pins it hit are still falling never offers a retry of a won stage; a
// stage that is cleared, being deleted or not (yet) the one in play offers nothing.
#include <string>
#include <vector>

#include "game/rope/RopeType.h"
#include "game/stage/ColorType.h"
#include "game/stage/IBaseGimmick.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class TargetParent;
class BaseRope;

class Stage : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Stage)

    // Half extents of the area searched for balls still in play, around the stage's position.
    static constexpr float kSearchHalfX = 9.0f, kSearchHalfY = 17.0f, kSearchHalfZ = 1.0f;
    // A pin slower than this (units per second, and radians per second of spin) has settled.
    static constexpr float kPinRestSpeed = 0.2f;
    static constexpr float kPinRestSpin = 0.5f;
    // The longest wait for moving pins before the retry is offered all the same.
    static constexpr float kPinSettleLimit = 5.0f;

    void Fields(platform::FieldVisitor& v) override;

    virtual void Prepare();
    virtual void OnSlided();
    virtual void OnFrameOutBall();
    virtual void OnStoppedBall();
    virtual bool IsClear() const { return remainTargetCount <= 0 && !isClear; }
    virtual void OnClear();

    void FinishGimmick();
    void RefreshPinState();
    void Delete(bool isRetry);
    void OnChangedBallSkin();
    void OnChangedPinSkin();
    void CalcRemainTarget();
    void OnKnock(int num);
    void SkipStage();
    // A retry trigger saw a tracked body leave the play area sideways: the retry is offered once
    // the pins settle, unless another tracked ball is still in play.
    void OnBallLeftSideways(platform::SceneObject* body);
    // Whether this stage may offer a retry now: the live stage of the level, neither cleared nor
    // being deleted, with no change of stage running.
    bool CanOfferRetry() const;
    // Whether a pin of this stage is still moving inside the stage's area.
    bool AnyPinMoving() const;
    void CreateRope();
    // A new rope placed through the object putter; null for any other type.
    BaseRope* GetRope(RopeType type);

    ColorType MyColorType() const { return colorType; }
    TargetParent* MyTargetParent() const { return targetParent.get(); }
    int RemainTargetCount() const { return remainTargetCount; }
    bool WasDeleted() const { return wasDeleted; }
    bool IsCleared() const { return isClear; }

    // The id the stage manager gave this stage, for the trace.
    int MyId() const { return myId; }
    void SetId(int id) { myId = id; }
    // The template the stage manager built this stage from.
    void SetSourceTemplate(platform::Asset<platform::Template> t) { sourceTemplate = std::move(t); }

  protected:
    // Offers the retry once the pins have settled, when it still may and no tracked ball (but
    // `leaving`, the one that left the area) is in play.
    void RequestRetryOffer(platform::SceneObject* leaving = nullptr);
    bool TrackedBallInPlay(platform::SceneObject* except = nullptr) const;
    // Shows the retry button (and says so in the trace).
    void OfferRetry();
    void HideRetry();
    // The node of the source template that `child` (an object of this stage) was made from, as a
    // template of its own; empty when the stage has no source template or no such node.
    platform::Asset<platform::Template> TemplateOf(platform::SceneObject* child) const;

    ColorType colorType = ColorType::Normal;
    platform::Ref<platform::SceneObject> ropeParent;
    platform::Ref<TargetParent> targetParent;
    int remainTargetCount = 0;
    bool wasDeleted = false;
    bool isClear = false;
    std::vector<platform::Ref<platform::Component>> gimmickList;
    int myId = 0;
    platform::Asset<platform::Template> sourceTemplate;

  private:
    platform::Routine OfferRetryWhenSettled(platform::Ref<platform::SceneObject> leaving);
    bool retryPending_ = false;
};
