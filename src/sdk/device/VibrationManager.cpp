/*
 * Turns a vibration kind into a pulse or pattern on the device, provided the overall setting and
 * the kind's switch allow it. Init loads the overall setting from SecurePrefs and SetEnable
 * changes and saves it; Vibrate reads it on each request, then picks the duration or pattern.
 * Pulse and Pattern both write the trace before calling the device.
 */
#include "sdk/device/VibrationManager.h"

#include "platform/core/Trace.h"
#include "platform/device/Vibrator.h"
#include "sdk/storage/SecurePrefs.h"

namespace Mabble {

void VibrationManager::Fields(platform::FieldVisitor& v) {
    v("enableDefault", enableDefault);
    v("selectionChange", selectionChange);
    v("impactLight", impactLight);
    v("impactMedium", impactMedium);
    v("impactHeavy", impactHeavy);
    v("notificationSuccess", notificationSuccess);
    v("notificationWarning", notificationWarning);
    v("notificationFailure", notificationFailure);
    v("isVibratingOnNonSupportedHapticFeedback", isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
    // Later calls return at once, so they cannot replace Enable with the stored value again.
    if (isInitialized) return;
    isInitialized = true;
    // enableDefault counts only while nothing is stored; after SetEnable(false), the next start
    // loads false whatever the default says.
    Enable = SecurePrefs::LoadEncryptedBool(VibrationKey, enableDefault);
}

void VibrationManager::SetEnable(bool enable) {
    SecurePrefs::SaveEncryptedBool(VibrationKey, enable);
    Enable = enable;
}

bool VibrationManager::IsSetType(VibrationType type) const {
    switch (type) {
        case VibrationType::SelectionChange:
            return selectionChange;
        case VibrationType::ImpactLight:
            return impactLight;
        case VibrationType::ImpactMedium:
            return impactMedium;
        case VibrationType::ImpactHeavy:
            return impactHeavy;
        case VibrationType::NotificationSuccess:
        case VibrationType::NotificationWarning:
        case VibrationType::NotificationFailure:
            // The notification kinds share one answer: a single switch that is on makes it true
            // for all three. Vibrate checks the kind's own switch afterwards.
            return notificationSuccess || notificationWarning || notificationFailure;
        case VibrationType::DefaultVibrate:
            return true;
    }
    // Reached by a number outside the enum: Vibrate(99) ends here and is refused.
    return false;
}

const char* VibrationManager::TypeName(VibrationType type) {
    switch (type) {
        case VibrationType::SelectionChange:
            return "SelectionChange";
        case VibrationType::ImpactLight:
            return "ImpactLight";
        case VibrationType::ImpactMedium:
            return "ImpactMedium";
        case VibrationType::ImpactHeavy:
            return "ImpactHeavy";
        case VibrationType::NotificationSuccess:
            return "NotificationSuccess";
        case VibrationType::NotificationWarning:
            return "NotificationWarning";
        case VibrationType::NotificationFailure:
            return "NotificationFailure";
        case VibrationType::DefaultVibrate:
            return "DefaultVibrate";
    }
    return "Unknown";
}

void VibrationManager::Pulse(VibrationType type, long milliseconds) {
    platform::Trace::Write("vibrate", {{"kind", TypeName(type)}, {"ms", milliseconds}});
    platform::Vibrator::Vibrate(milliseconds);
}

void VibrationManager::Pattern(VibrationType type, const std::vector<long>& pattern) {
    long on = 0;
    // Odd positions hold the vibrating times and even ones the pauses, so the trace gets only the
    // time spent vibrating: {0, 15, 60, 15} gives 15 + 15 = 30, and an empty pattern gives 0.
    for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    platform::Trace::Write("vibrate", {{"kind", TypeName(type)}, {"ms", on}});
    platform::Vibrator::Vibrate(pattern);
}

bool VibrationManager::Vibrate(VibrationType type) {
    if (!Enable || !IsSetType(type)) return false;
    switch (type) {
        case VibrationType::SelectionChange:
            if (selectionChange) Pulse(type, DurationForSelectionChange);
            break;
        case VibrationType::ImpactLight:
            if (impactLight) Pulse(type, DurationForImpactLight);
            break;
        case VibrationType::ImpactMedium:
            if (impactMedium) Pulse(type, DurationForImpactMedium);
            break;
        case VibrationType::ImpactHeavy:
            if (impactHeavy) Pulse(type, DurationForImpactHeavy);
            break;
        case VibrationType::NotificationSuccess:
            if (notificationSuccess) Pattern(type, PatternForNotificationSuccess);
            break;
        case VibrationType::NotificationWarning:
            if (notificationWarning) Pattern(type, PatternForNotificationWarning);
            break;
        case VibrationType::NotificationFailure:
            if (notificationFailure) Pattern(type, PatternForNotificationFailure);
            break;
        case VibrationType::DefaultVibrate:
            Pulse(type, DurationForDefaultVibrate);
            break;
    }
    // True means the request passed the check at the top, not that the device vibrated: with
    // notificationWarning as the only notification switch on, NotificationSuccess returns true
    // without a pulse.
    return true;
}

}  // namespace Mabble
