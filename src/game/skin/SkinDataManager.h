#pragma once
// The ball's skins (groups Skin and Skin2; the garage appends the pin tables to the list as well).
#include "game/skin/BaseSkinDataManager.h"

class SkinDataManager : public BaseSkinDataManager<SkinDataManager> {
  public:
    PLATFORM_COMPONENT_NAME(SkinDataManager)

    static constexpr const char* WornKey = "Skin";
    static constexpr const char* ColorKeyPrefix = "Skin_";
    static constexpr const char* DefaultUnlockName = "DefaultBall";
    static constexpr const char* TraceKind = "ball";
    static constexpr GroupType DefaultGroup = GroupType::Skin;

    // The table a fresh colour record is read from: by group, in the list order Skin, Skin2, Pin, Pin2.
    static size_t FreshRecordTableIndex(GroupType type);
};
