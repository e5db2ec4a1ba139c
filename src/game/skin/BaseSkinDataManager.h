#pragma once
// The state of one dressable thing (the ball or the pins): the skin tables, which skins and colours
// are unlocked and which look is worn, all kept at once in the encrypted store:
//   worn look         "Skin" / "Pin"                       SkinData record
//   colour unlocks    "Skin_" / "Pin_" + skin id           SkinSaveData record (shared by groups)
//   skin unlocks      group number + "_" + skin name       encrypted bool
// The ball and the pin managers are twins over Traits: their keys, default look, default-unlocked
// skin name, trace kind and the table a fresh colour record is read from.
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SingletonComponent.h"
#include "game/skin/SkinData.h"
#include "game/skin/SkinSaveData.h"
#include "game/skin/SkinTable.h"
#include "platform/core/Asset.h"
#include "platform/core/Template.h"

template <class Self>
class BaseSkinDataManager : public Vornik::SingletonComponent<Self> {
  public:
    using TableList = std::vector<platform::Asset<SkinTable>>;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // The scene's manager when there is one; never creates it (stage parts ask without needing one).
    static Self* Find();

    // Reads the worn look and its colour record, creating both with the defaults on the first run.
    // Once per scene.
    void Load();
    const SkinInfo* GetCurrentSkinInfo();
    platform::Asset<platform::Template> GetCurrentSkin();
    const SkinInfo* GetInfo(GroupType type, int skinId) const;
    const SkinTable* GetTable(GroupType type) const;
    // False (nothing stored) when `data` is the worn look.
    bool UpdateCurrentSkin(const SkinData& data);

    bool IsDefaultUnlock(const std::string& name) const;
    bool IsUnlocked(const std::string& key, const std::string& skinName) const;
    bool IsUnlocked(GroupType type, const std::string& skinName) const {
        return IsUnlocked(UnlockKey(type, skinName), skinName);
    }
    // False (nothing stored) when already unlocked.
    bool Unlock(const std::string& key, const std::string& skinName);
    bool Unlock(GroupType type, const std::string& skinName) { return Unlock(UnlockKey(type, skinName), skinName); }

    // The colour record of a skin (grown when colours were added to the table); none when neither a
    // record nor a table entry exists. Becomes CurrentSkinSaveData.
    std::optional<SkinSaveData> LoadSkinSaveData(GroupType type, int skinId, const std::string& key,
                                                 const std::string& skinName);
    // Unlocks one colour; none when it was unlocked already or the skin is unknown.
    std::optional<SkinSaveData> UnlockNewColor(GroupType type, int skinId, const std::string& skinName, int colorId);

    std::string ColorRecordKey(int skinId) const { return std::string(Self::ColorKeyPrefix) + std::to_string(skinId); }

    TableList skinTableList;
    std::vector<std::string> DefaultUnlockSkinKeys{Self::DefaultUnlockName};
    std::optional<SkinData> CurrentSkinData;
    std::optional<SkinSaveData> CurrentSkinSaveData;

  protected:
    std::optional<SkinSaveData> ReadColorRecord(int skinId) const;
    bool StoreColorRecord(const SkinSaveData& record) const;
    // The skin id of `skinName` in the tables of this manager, for the trace; -1 when unknown.
    int SkinIdOf(const std::string& skinName) const;
};
