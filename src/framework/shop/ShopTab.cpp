/*
 * Turns a tap on the tab into a page switch: myShopType goes as a number to ShopManager::OnTapTab.
 * The owning Shop sets the caption through Init and dims or restores the tab through Colour.
 */
#include "framework/shop/ShopTab.h"

#include "framework/shop/ShopManager.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

PLATFORM_COMPONENT(ShopTab)

void ShopTab::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("myShopType", myShopType);
    v("partsList", partsList);
    v("shopNameText", shopNameText);
}

void ShopTab::Init(const std::string& caption) {
    if (shopNameText) shopNameText->UpdateText(caption);
}

void ShopTab::Colour(const glm::vec4& color) {
    // Tints the tab's own image, then its extra parts.
    ChangeColor(color);
    for (auto& parts : partsList)
        if (parts) parts->ChangeColor(color);
}

void ShopTab::OnPointerClick(const platform::ui::PointerEventData&) {
    ChangeScale(glm::vec3(1.2f), 0.15f);
    if (auto* manager = ShopManager::Instance()) manager->OnTapTab(static_cast<int>(myShopType));
}

}  // namespace Vornik
