#pragma once
// One promoted game: its title, identifier, advert video and tracking links, and the list of them
// (a data asset).
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace Mabble {

struct CrossPromotionAdSetting {
    std::string AppTitleText;
    std::string AppIdentifier;
    std::string VideoClip;  // asset path of the video
    std::string IOSClickLink, IOSImpressionLink;
    std::string AndroidClickLink, AndroidImpressionLink;

    // The clip's file name, as analytics reports it.
    std::string VideoClipName() const;
    // The links of the running platform (an empty text: no such link). Every platform but iOS uses
    // the Android links.
    const std::string& ClickLink() const;
    const std::string& ImpressionLink() const;

    void Fields(platform::FieldVisitor& v) {
        v("AppTitleText", AppTitleText);
        v("AppIdentifier", AppIdentifier);
        v("VideoClip", VideoClip);
        v("IOSClickLink", IOSClickLink);
        v("IOSImpressionLink", IOSImpressionLink);
        v("AndroidClickLink", AndroidClickLink);
        v("AndroidImpressionLink", AndroidImpressionLink);
    }
};

struct CrossPromotionAdSettings {
    std::vector<CrossPromotionAdSetting> settings;
    void Fields(platform::FieldVisitor& v) { v("settings", settings); }
};

}  // namespace Mabble
