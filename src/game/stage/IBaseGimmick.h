#pragma once
// A stage gimmick (cannon, stopper, wind, balloon): works while its stage is live.
class IBaseGimmick {
  public:
    virtual ~IBaseGimmick() = default;
    virtual void Active() = 0;         // the stage became live
    virtual void FinishGimmick() = 0;  // the stage was cleared
};
