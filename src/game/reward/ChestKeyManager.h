#pragma once
// The chest keys the player holds (0 to 3), kept encrypted under "ChestKeyCount".
#include "framework/core/SingletonComponent.h"

class ChestKeyManager : public Vornik::SingletonComponent<ChestKeyManager> {
  public:
    PLATFORM_COMPONENT_NAME(ChestKeyManager)

    static constexpr const char* ChestKeyCountKey = "ChestKeyCount";
    static constexpr int MaxKeyCount = 3;

    void OnCreate() override;

    int GetCurrentKeyCount() const;
    void SaveCurrentKeyCount(int count);
    void UpdateKeyCount(int count) { SaveCurrentKeyCount(count); }
};
