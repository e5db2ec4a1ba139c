/*
 * Names shop types and loads shop tables; a type other than Skin2 is named "Skin".
 */
#include "framework/shop/ShopTable.h"

#include "platform/core/DataAsset.h"

namespace Vornik {

std::string ShopTypeName(ShopType type) {
    return type == ShopType::Skin2 ? "Skin2" : "Skin";
}

std::shared_ptr<ShopTable> ShopTable::LoadAsset(const std::string& path) {
    return platform::LoadFieldsAsset<ShopTable>(path);
}

}  // namespace Vornik
