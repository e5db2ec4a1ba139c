/*
 * Keeps the state of one touch between frames: Began fixes the base position, later phases refresh
 * the current and previous ones, and Notify hands the derived distances to the provider. Call Init
 * before StartTouchInfoCor, whose loop ends on its first pass without an Operational provider.
 */
#pragma once
// Turns the player's pointer into normalised drag distances for a controllable actor. Idle until
// a game initialises it (this game has no actor).
#include <glm/glm.hpp>

#include "framework/core/Observer.h"
#include "framework/input/AdaptRatio.h"
#include "framework/input/TouchInfo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"

namespace Vornik {

class ActorProvider;

class PlayerOperationObserver : public Observer {
  public:
    PLATFORM_COMPONENT_NAME(PlayerOperationObserver)
    AdaptRatio adaptRatio = AdaptRatio::Width;
    platform::Ref<ActorProvider> provider;
    // Both hold the single dimension chosen in Init; 0 means not initialised.
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    TouchInfo touchInfo = TouchInfo::None;
    glm::vec2 touchPos{0.0f};
    glm::vec2 prevTouchPos{0.0f};
    // Stays fixed until the next Began, so the drag distance is measured from it.
    glm::vec2 baseTouchPos{0.0f};
    // Counted in unscaled time, so a slowed or paused game does not hold it back.
    float touchTime = 0.0f;
    glm::vec2 normalizedDistanceToDrag{0.0f};
    glm::vec2 normalizedDistanceToPrevTapPos{0.0f};

    void Fields(platform::FieldVisitor& v) override;
    void OnUpdate() override;

    void Init(ActorProvider* target, AdaptRatio ratio);
    void StartTouchInfoCor();
    void StopTouchInfoCor();
    void Notify() override;
    using Observer::Notify;
    void OnTap(TouchInfo info);

  private:
    platform::Routine UpdateTouchInfo();
    bool Operational() const;
    glm::vec2 NormalizedTouchPosition() const;
    platform::RoutineId touchCor_;
};

}  // namespace Vornik
