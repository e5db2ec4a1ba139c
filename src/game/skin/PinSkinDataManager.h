#pragma once
// The pins' skins (groups Pin and Pin2), won in the chest room and the lucky box room.
#include <random>

#include "game/skin/BaseSkinDataManager.h"

class PinSkinDataManager : public BaseSkinDataManager<PinSkinDataManager> {
  public:
    PLATFORM_COMPONENT_NAME(PinSkinDataManager)

    static constexpr const char* WornKey = "Pin";
    static constexpr const char* ColorKeyPrefix = "Pin_";
    static constexpr const char* DefaultUnlockName = "DefaultPin";
    static constexpr const char* TraceKind = "pin";
    static constexpr GroupType DefaultGroup = GroupType::Pin;

    static size_t FreshRecordTableIndex(GroupType) { return 0; }

    // A random still-locked skin of table `tableId` (index in the list); null when all are unlocked.
    const SkinInfo* GetNotUnlockSkin(int tableId);

    std::mt19937 random{20261223u};
};
