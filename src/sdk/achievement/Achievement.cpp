/*
 * Reads and writes the stored progress anew on each call, so the object holds just the goal and
 * texts.
 */
#include "sdk/achievement/Achievement.h"

#include <algorithm>

#include "platform/core/DataAsset.h"
#include "sdk/storage/SecurePrefs.h"

namespace Mabble {

int Achievement::Progress() const {
    // Missing progress counts as 0; a stored 10 reads as 5 once the goal is lowered to 5.
    return std::clamp(SecurePrefs::LoadEncryptedInt(ProgressKey(), 0), 0, goal);
}

void Achievement::AddProgress(int amount) const {
    if (amount <= 0) return;
    // At 8 of 10, adding 5 stores 10.
    long next = std::min<long>(static_cast<long>(Progress()) + amount, goal);
    SecurePrefs::SaveEncryptedInt(ProgressKey(), static_cast<int>(next));
}

float Achievement::Ratio() const {
    return goal > 0 ? static_cast<float>(Progress()) / static_cast<float>(goal) : 1.0f;
}

std::string Achievement::RatioText() const {
    return std::to_string(Progress()) + "/" + std::to_string(goal);
}

std::shared_ptr<Achievement> Achievement::LoadAsset(const std::string& path) {
    return platform::LoadFieldsAsset<Achievement>(path);
}

}  // namespace Mabble
