/*
 * Loads the list of promoted games, leaves out the running one and hands the rest out in turn from
 * a random start. Init does this once and also fetches the platform name and the advertising id,
 * which WithParameters later joins to a link. Calling LoadData directly rebuilds the list and
 * picks a new start.
 */
#include "sdk/device/CrossPromotionAdManager.h"

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/DataAsset.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/services/AdvertisingId.h"

namespace Mabble {

std::string CrossPromotionAdSetting::VideoClipName() const {
    // Drops folder and extension: "ads/puzzle.mp4" gives "puzzle".
    return std::filesystem::path(VideoClip).stem().string();
}

const std::string& CrossPromotionAdSetting::ClickLink() const {
    return platform::Application::PlatformName() == "ios" ? IOSClickLink : AndroidClickLink;
}

const std::string& CrossPromotionAdSetting::ImpressionLink() const {
    return platform::Application::PlatformName() == "ios" ? IOSImpressionLink : AndroidImpressionLink;
}

void CrossPromotionAdManager::Init() {
    if (isInitialized) return;
    // Set before the loading, so a later Init keeps the rotation as it is. It does not mean that
    // the advertising id has arrived.
    isInitialized = true;
    LoadData();
    LoadPlatform();
    LoadAdID();
}

void CrossPromotionAdManager::LoadData() {
    availableCrossPromotionAdSettings.clear();
    if (!presetCrossPromotionAdSettings.empty()) {
        try {
            auto preset = platform::LoadFieldsAsset<CrossPromotionAdSettings>(presetCrossPromotionAdSettings);
            const std::string& self = platform::Application::Identifier();
            for (const auto& s : preset->settings)
                if (s.AppIdentifier != self) availableCrossPromotionAdSettings.push_back(s);
        } catch (const platform::LoadError& e) {
            // A failed load is logged and leaves the list empty, as if no preset were set.
            platform::Resources::LogLoadError(e);
        }
    }
    int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    if (count == 0) {
        currentCrossPromotionAdIndex = 0;
        // Leaves early because a range from 0 to -1 is not valid for the distribution below.
        return;
    }
    if (randomIndex) {
        currentCrossPromotionAdIndex = randomIndex(count);
    } else {
        // Seeded once per thread and reused by later loads.
        static thread_local std::mt19937 random{std::random_device{}()};
        currentCrossPromotionAdIndex = std::uniform_int_distribution<int>(0, count - 1)(random);
    }
}

void CrossPromotionAdManager::LoadPlatform() { platformString = platform::Application::PlatformName(); }

void CrossPromotionAdManager::LoadAdID() {
    advertisingId.clear();
    // The answer may come later (or from another thread on phones): links built before it have an
    // empty id.
    platform::AdvertisingId::Request([this](const std::string& id, bool trackingEnabled) {
        // With tracking off, or no id given, the id stays empty and links carry an empty
        // advertising_id. The callback holds this object, which must still exist when the answer
        // comes.
        if (!id.empty() && trackingEnabled) advertisingId = id;
    });
}

std::optional<CrossPromotionAdSetting> CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    if (availableCrossPromotionAdSettings.empty()) return std::nullopt;
    // Steps before reading, so the first game given is the one after the random start: with 3
    // games and a start of 2 the order is 0, 1, 2. A single game repeats every time.
    currentCrossPromotionAdIndex =
        (currentCrossPromotionAdIndex + 1) % static_cast<int>(availableCrossPromotionAdSettings.size());
    return availableCrossPromotionAdSettings[currentCrossPromotionAdIndex];
}

std::string CrossPromotionAdManager::WithParameters(const std::string& link) const {
    // The question mark is always added, so the link must come without a query of its own.
    return link + "?advertising_id=" + advertisingId + "&bundle_id=" + platform::Application::Identifier() +
           "&platform=" + platformString;
}

}  // namespace Mabble
