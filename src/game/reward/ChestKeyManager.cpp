/*
 * Reads and writes the stored key count directly, with no cached copy, so each read sees the last
 * save.
 */
#include "game/reward/ChestKeyManager.h"

#include "framework/core/GameStructure.h"
#include "platform/core/ComponentRegistry.h"
#include "sdk/storage/SecurePrefs.h"

PLATFORM_COMPONENT(ChestKeyManager)

void ChestKeyManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(Vornik::GameStructure::Type::Manager);
}

// Gives 0 when nothing is stored yet.
int ChestKeyManager::GetCurrentKeyCount() const {
    return Mabble::SecurePrefs::LoadEncryptedInt(ChestKeyCountKey, 0);
}

// Stores the count unclamped; callers keep it within 0 to MaxKeyCount.
void ChestKeyManager::SaveCurrentKeyCount(int count) {
    Mabble::SecurePrefs::SaveEncryptedInt(ChestKeyCountKey, count);
}
