#pragma once
// The framework's own skin shop: its pages (ShopType), and the shop table of one page (data asset):
//   { "shopType": "Skin", "skinList": [ { "order": 0, "price": 100, "uniqueKey": "Red", "mySkin": "...",
//     "thumbnail": "...", "myColor": [1, 0, 0, 1], "achievement": "shop/achievements/x.json",
//     "isHide": false } ] }
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "sdk/achievement/Achievement.h"

namespace Vornik {

enum class ShopType : int { Skin = 0, Skin2 = 1 };
enum class SkinItemType : int { Coin = 0, Achievement = 1 };

// "Skin", "Skin2".
std::string ShopTypeName(ShopType type);

namespace SkinShop {

// One item of a shop page.
struct SkinInfo {
    int order = 0;
    int price = 0;
    std::string uniqueKey = "Skin";
    platform::Asset<platform::Template> mySkin;
    platform::Asset<platform::Sprite> thumbnail;
    glm::vec4 myColor{1.0f};
    platform::Asset<Mabble::Achievement> achievement;
    bool isHide = false;

    SkinItemType MyItemType() const { return achievement ? SkinItemType::Achievement : SkinItemType::Coin; }
    void Fields(platform::FieldVisitor& v) {
        v("order", order);
        v("price", price, platform::FieldRange::AtLeast(0));
        v("uniqueKey", uniqueKey);
        v("mySkin", mySkin);
        v("thumbnail", thumbnail);
        v("myColor", myColor);
        v("achievement", achievement);
        v("isHide", isHide);
    }
};

}  // namespace SkinShop

class ShopTable {
  public:
    ShopType shopType = ShopType::Skin;
    std::vector<SkinShop::SkinInfo> skinList;

    void Fields(platform::FieldVisitor& v) {
        v("shopType", shopType);
        v("skinList", skinList);
    }
    static std::shared_ptr<ShopTable> LoadAsset(const std::string& path);
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::ShopType> {
    static inline const std::vector<std::pair<Vornik::ShopType, const char*>> names{{Vornik::ShopType::Skin, "Skin"},
                                                                                   {Vornik::ShopType::Skin2, "Skin2"}};
};
