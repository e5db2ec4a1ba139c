#pragma once
// The promotable games of the maker (all but this one) and their rotation: each advert slot that
// plays takes the next one. Links carry the advertising id, this game's identifier and the platform.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/device/CrossPromotionAdSetting.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"

namespace Mabble {

class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager>, public IInitializable {
  public:
    static constexpr const char* SimpleName = "CrossPromotionAdManager";

    void Init() override;
    bool IsInitialized() const override { return isInitialized; }

    // The next game in the rotation, or none when there is nothing to promote.
    std::optional<CrossPromotionAdSetting> GetNextAvailableCrossPromotionAdSetting();
    // "<link>?advertising_id=<id>&bundle_id=<this game>&platform=<platform>", inserted as they are.
    std::string WithParameters(const std::string& link) const;

    const std::vector<CrossPromotionAdSetting>& Available() const { return availableCrossPromotionAdSettings; }
    int CurrentIndex() const { return currentCrossPromotionAdIndex; }
    const std::string& AdvertisingId() const { return advertisingId; }
    const std::string& PlatformString() const { return platformString; }

    void LoadData();
    void LoadPlatform();
    void LoadAdID();

    // The random start of the rotation (tests fix it).
    std::function<int(int count)> randomIndex;

    void Fields(platform::FieldVisitor& v) { v("presetCrossPromotionAdSettings", presetCrossPromotionAdSettings); }
    // Asset path of the CrossPromotionAdSettings list; empty: nothing to promote.
    std::string presetCrossPromotionAdSettings;

  private:
    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
    int currentCrossPromotionAdIndex = 0;
    std::string advertisingId;
    std::string platformString;
};

}  // namespace Mabble
