#pragma once
// The cross-promotion slot: plays the next promoted game's video with its title; a tap opens the
// game's store link; showing it pings the impression link. Both links and the analytics events
// carry the promoted game's identifier.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "sdk/device/CrossPromotionAdSetting.h"
#include "sdk/device/UIVideoPlayer.h"

namespace Mabble {

class CrossPromotionAdPlayer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(CrossPromotionAdPlayer)
    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;

    void Play();
    void Show();
    void Hide();

    bool playOnStart = true;
    // The game playing now, none before the first Play or when there is nothing to promote.
    const std::optional<CrossPromotionAdSetting>& Current() const { return current; }
    platform::ui::CanvasGroup* Group() const { return canvasGroup.get(); }

  private:
    void OnPlayStart(const CrossPromotionAdSetting& setting);
    void OnClick(const CrossPromotionAdSetting& setting, const std::string& link);

    platform::Ref<platform::ui::Button> crossPromotionAdButton;
    platform::Ref<UIVideoPlayer> uiVideoPlayer;
    platform::Ref<platform::ui::Text> adTitle;
    platform::Ref<platform::ui::CanvasGroup> canvasGroup;
    std::optional<CrossPromotionAdSetting> current;
};

// Sends the tracking pings (HTTP GET) on a worker thread and logs their answers.
void SendCrossPromotionPing(const std::string& url);

}  // namespace Mabble
