/*
 * Ties an image to one shop page: Shop drives its caption and tint, while a click goes to
 * ShopManager.
 */
#pragma once
// The tab that switches the shop to its page.
#include <vector>

#include "framework/shop/ShopTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class ShopTab : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(ShopTab)
    void Fields(platform::FieldVisitor& v) override;
    void Init(const std::string& caption);
    void Colour(const glm::vec4& color);
    void OnPointerClick(const platform::ui::PointerEventData& e) override;

    // The page a tap asks for; set through Fields, not by Init.
    ShopType myShopType = ShopType::Skin;
    std::vector<platform::Ref<ImageParts>> partsList;
    platform::Ref<TextParts> shopNameText;
};

}  // namespace Vornik
