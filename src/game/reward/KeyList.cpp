/*
 * Keeps keyCount between 0 and the maximum and the icons in step with it: slots with an index
 * below the count are lit. Prepare has to come first, as it loads the stored count that Increase
 * and Use build on.
 */
#include "game/reward/KeyList.h"

#include <algorithm>

#include "game/reward/ChestKeyManager.h"

PLATFORM_COMPONENT(KeyList)

void KeyList::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("keyIconList", keyIconList);
}

void KeyList::Prepare() {
    Show();
    auto* keys = ChestKeyManager::Instance();
    // A missing manager counts as no keys.
    keyCount = std::clamp(keys ? keys->GetCurrentKeyCount() : 0, 0, ChestKeyManager::MaxKeyCount);
    for (size_t i = 0; i < keyIconList.size(); ++i) {
        if (!keyIconList[i]) continue;
        keyIconList[i]->Activate();
        keyIconList[i]->Prepare(static_cast<int>(i) < keyCount);
    }
}

void KeyList::Increase(int amount) {
    if (amount <= 0) return;
    // With 2 keys held, Increase(3) stops at 3, so only the third icon plays its squash.
    int end = std::min(keyCount + amount, ChestKeyManager::MaxKeyCount);
    for (int i = keyCount; i < end; ++i)
        if (i < static_cast<int>(keyIconList.size()) && keyIconList[i]) keyIconList[i]->OnGet();
    keyCount = end;
    if (auto* keys = ChestKeyManager::Instance()) keys->SaveCurrentKeyCount(keyCount);
}

void KeyList::Use() {
    // With 2 keys this dims index 1; with none, index 0 is merely dimmed again and the count stays
    // 0.
    int index = std::max(keyCount - 1, 0);
    if (index < static_cast<int>(keyIconList.size()) && keyIconList[index]) keyIconList[index]->OnUse();
    keyCount = std::max(keyCount - 1, 0);
}

void KeyList::ShowKeys() {
    for (auto& icon : keyIconList)
        if (icon && icon->IsEnable()) icon->OnGet();
}
