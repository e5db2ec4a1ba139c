#pragma once
// Haptic feedback by kind: fixed pulses for selection and impacts, short patterns for
// notifications. Holds the player's on/off setting (stored encrypted under "Vibration") and a
// switch per kind. Every vibration writes a `vibrate` trace line, device or not.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"

namespace Mabble {

class VibrationManager : public SettingsObject<VibrationManager>, public IInitializable {
  public:
    static constexpr const char* SimpleName = "VibrationManager";
    static constexpr const char* VibrationKey = "Vibration";

    enum class VibrationType : int {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        NotificationSuccess = 4,
        NotificationWarning = 5,
        NotificationFailure = 6,
        DefaultVibrate = 7,
    };
    static constexpr long DurationForSelectionChange = 15;
    static constexpr long DurationForImpactLight = 20;
    static constexpr long DurationForImpactMedium = 30;
    static constexpr long DurationForImpactHeavy = 40;
    static inline const std::vector<long> PatternForNotificationSuccess{0, 15, 60, 15};
    static inline const std::vector<long> PatternForNotificationWarning{0, 15, 120, 15};
    static inline const std::vector<long> PatternForNotificationFailure{0, 15, 50, 15, 50, 20};
    // The device's own default buzz.
    static constexpr long DurationForDefaultVibrate = 400;

    void Fields(platform::FieldVisitor& v);
    void Init() override;
    bool IsInitialized() const override { return isInitialized; }

    void SetEnable(bool enable);
    bool IsSupported() const { return true; }
    bool IsSetType(VibrationType type) const;
    bool Vibrate(VibrationType type);
    // Vibrate with a raw kind number (values outside the kinds are refused).
    bool Vibrate(int type) { return Vibrate(static_cast<VibrationType>(type)); }

    static const char* TypeName(VibrationType type);

    bool Enable = true;
    bool enableDefault = true;
    bool selectionChange = true;
    bool impactLight = true;
    bool impactMedium = true;
    bool impactHeavy = true;
    bool notificationSuccess = true;
    bool notificationWarning = true;
    bool notificationFailure = true;
    bool isVibratingOnNonSupportedHapticFeedback = false;

  private:
    void Pulse(VibrationType type, long milliseconds);
    void Pattern(VibrationType type, const std::vector<long>& pattern);
};

}  // namespace Mabble
