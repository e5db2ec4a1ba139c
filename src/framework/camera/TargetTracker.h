/*
 * Holds the follower's settings and the setters that change them at run time. Apart from the one
 * that jumps to the target, the setters move nothing themselves: SyncPos reads the stored values
 * on its next step. The name tables at the end pair each enum value with its text.
 */
#pragma once
// Makes its object follow another: each frame it moves towards the target (plus its starting
// offset for DiffSync) by frame time × speed, optionally clamped in height and turning towards
// the target's facing.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace Vornik {

class TargetTracker : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TargetTracker)
    enum class TrackType : int { Sync = 0, DiffSync = 1 };
    enum class TrackMethod : int { Lerp = 0, Slerp = 1 };
    // UpdateSpeed clamps to this range, so 0 becomes 1 and 50 becomes 20; Fields applies no clamp.
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 20.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;

    platform::SceneObject* Target() const { return target.get(); }
    // Null is allowed: SyncPos then leaves the object where it is and CurrentDistance returns 0.
    void UpdateTarget(platform::SceneObject* t) { target = t; }
    // Also jumps to the target at once.
    void UpdateTargetInTheMoment(platform::SceneObject* t);
    void UpdateIsSyncDirection(bool b) { isSyncDirection = b; }
    void UpdateIsTrack(bool b) { playTracking = b; }
    void UpdateBasePos(glm::vec3 p) { basePos = p; }
    void UpdateTrackType(TrackType type) { trackType = type; }
    void UpdateSpeed(float n);
    float CurrentDistance() const;
    TrackType MyTrackType() const { return trackType; }
    float Speed() const { return speed; }
    bool IsTracking() const { return playTracking; }

    // Takes one step without looking at playTracking; that check is in OnUpdate.
    void SyncPos();

    bool playTracking = false;
    bool isSyncDirection = true;
    platform::Ref<platform::SceneObject> target;
    float speed = 10.0f;
    TrackType trackType = TrackType::Sync;
    TrackMethod trackMethod = TrackMethod::Lerp;
    // Added to the target's position for DiffSync. OnCreate overwrites it with the object's own
    // position, so a custom value must be set afterwards.
    glm::vec3 basePos{0.0f};
    bool hasLimitHeight = false;
    // Lowest height in x and highest in y, used only while hasLimitHeight is set.
    glm::vec2 heightRange{0.0f};
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::TargetTracker::TrackType> {
    static inline const std::vector<std::pair<Vornik::TargetTracker::TrackType, const char*>> names{
        {Vornik::TargetTracker::TrackType::Sync, "Sync"},
        {Vornik::TargetTracker::TrackType::DiffSync, "DiffSync"}};
};
template <>
struct platform::EnumNames<Vornik::TargetTracker::TrackMethod> {
    static inline const std::vector<std::pair<Vornik::TargetTracker::TrackMethod, const char*>> names{
        {Vornik::TargetTracker::TrackMethod::Lerp, "Lerp"},
        {Vornik::TargetTracker::TrackMethod::Slerp, "Slerp"}};
};
