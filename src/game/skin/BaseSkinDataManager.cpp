/*
 * Keeps track of which skin is worn, which skins are unlocked and which colours of each are
 * unlocked, for two managers that share this template. State is read from encrypted prefs on first
 * need and written back as it changes, while names, ids and colour counts come from the skin
 * tables. Self supplies what differs between the managers, such as the storage key and default
 * group. CurrentSkinSaveData holds the colour record last loaded or changed through this class,
 * which need not belong to the worn skin.
 */
#include "game/skin/BaseSkinDataManager.h"

#include "framework/core/GameStructure.h"
#include "game/skin/PinSkinDataManager.h"
#include "game/skin/SkinDataManager.h"
#include "game/skin/SkinTrace.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "sdk/storage/InGameItemLogger.h"
#include "sdk/storage/SecurePrefs.h"

using Mabble::SecurePrefs;

template <class Self>
void BaseSkinDataManager<Self>::Fields(platform::FieldVisitor& v) {
    v("skinTableList", skinTableList);
    v("DefaultUnlockSkinKeys", DefaultUnlockSkinKeys);
}

template <class Self>
void BaseSkinDataManager<Self>::OnCreate() {
    // An object that fails the instance check stops here and loads nothing.
    if (!this->CheckInstance()) return;
    this->SetParent(Vornik::GameStructure::Type::Manager);
    Load();
}

// Looks in the scene before asking for the instance, so the caller gets null when there is no
// engine or no such manager in it.
template <class Self>
Self* BaseSkinDataManager<Self>::Find() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    if (!engine || !engine->scene().template FindObjectOfType<Self>()) return nullptr;
    return Self::Instance();
}

template <class Self>
void BaseSkinDataManager<Self>::Load() {
    // Makes repeated calls cheap and also ends a recursion: GetCurrentSkinInfo below calls Load
    // again, which returns here because CurrentSkinData is already set by then.
    if (CurrentSkinData) return;
    if (auto stored = SecurePrefs::LoadEncryptedObject<SkinData>(Self::WornKey)) {
        CurrentSkinData = *stored;
    } else {
        // First run, or nothing readable in storage: skin 0 in colour 0 of the default group is
        // worn and saved at once.
        SkinData fresh(Self::DefaultGroup, 0, 0);
        CurrentSkinData = fresh;
        SecurePrefs::SaveEncryptedObject(Self::WornKey, fresh);
    }
    if (auto record = ReadColorRecord(CurrentSkinData->skinId)) {
        CurrentSkinSaveData = record;
        return;
    }
    const SkinInfo* info = GetCurrentSkinInfo();
    // A worn skin that is in no table keeps its SkinData but gets no colour record.
    if (!info) return;
    SkinSaveData fresh(info->id, info->ColorCount(), IsDefaultUnlock(info->name));
    StoreColorRecord(fresh);
    CurrentSkinSaveData = fresh;
}

template <class Self>
const SkinTable* BaseSkinDataManager<Self>::GetTable(GroupType type) const {
    for (const auto& table : skinTableList)
        if (table && table->groupType == type) return table.get();
    return nullptr;
}

template <class Self>
const SkinInfo* BaseSkinDataManager<Self>::GetInfo(GroupType type, int skinId) const {
    const SkinTable* table = GetTable(type);
    return table ? table->GetInfo(skinId) : nullptr;
}

template <class Self>
const SkinInfo* BaseSkinDataManager<Self>::GetCurrentSkinInfo() {
    Load();
    return GetInfo(CurrentSkinData->groupType, CurrentSkinData->skinId);
}

template <class Self>
platform::Asset<platform::Template> BaseSkinDataManager<Self>::GetCurrentSkin() {
    Load();
    const SkinTable* table = GetTable(CurrentSkinData->groupType);
    return table ? table->GetSkin(CurrentSkinData->skinId, CurrentSkinData->colorId)
                 : platform::Asset<platform::Template>();
}

// Returns true only when the worn skin really changed, so wearing the same one again neither saves
// nor traces. The colour record is not touched here.
template <class Self>
bool BaseSkinDataManager<Self>::UpdateCurrentSkin(const SkinData& data) {
    Load();
    if (*CurrentSkinData == data) return false;
    CurrentSkinData = data;
    SkinData stored = data;
    SecurePrefs::SaveEncryptedObject(Self::WornKey, stored);
    SkinTrace::Write(Self::TraceKind, data.groupType, data.skinId, data.colorId, "wear");
    return true;
}

template <class Self>
bool BaseSkinDataManager<Self>::IsDefaultUnlock(const std::string& name) const {
    for (const std::string& key : DefaultUnlockSkinKeys)
        if (key == name) return true;
    return false;
}

// A stored value wins over the default list; the list decides when nothing is stored under the
// key.
template <class Self>
bool BaseSkinDataManager<Self>::IsUnlocked(const std::string& key, const std::string& skinName) const {
    if (SecurePrefs::HasEncryptedKey(key)) return SecurePrefs::LoadEncryptedBool(key, IsDefaultUnlock(skinName));
    return IsDefaultUnlock(skinName);
}

// True means newly unlocked by this call. A skin that is unlocked by default returns false and
// gets no stored entry.
template <class Self>
bool BaseSkinDataManager<Self>::Unlock(const std::string& key, const std::string& skinName) {
    if (IsUnlocked(key, skinName)) return false;
    SecurePrefs::SaveEncryptedBool(key, true);
    Mabble::InGameItemLogger::Instance().GetSkin(key);
    // The key names the group: its number before the "_".
    GroupType group = Self::DefaultGroup;
    // A key such as "2_Red" gives 2, which is cast to the group. Without a "_" the whole key is
    // parsed, and if no number comes out the default group stays.
    if (auto number = SecurePrefs::ParseInt(key.substr(0, key.find('_')))) group = static_cast<GroupType>(*number);
    SkinTrace::Write(SkinTrace::KindOf(group), group, SkinIdOf(skinName), 0, "unlock");
    return true;
}

// Takes the first match in table order, so a name used in two tables gives the earlier one's id;
// -1 means not found.
template <class Self>
int BaseSkinDataManager<Self>::SkinIdOf(const std::string& skinName) const {
    for (const auto& table : skinTableList)
        if (table)
            for (const SkinInfo& info : table->skinList)
                if (info.name == skinName) return info.id;
    return -1;
}

// No entry and an unreadable entry both come back as nothing, but only the unreadable one is
// logged. The callers then make a new record where they can find the skin.
template <class Self>
std::optional<SkinSaveData> BaseSkinDataManager<Self>::ReadColorRecord(int skinId) const {
    std::string key = ColorRecordKey(skinId);
    std::string text = SecurePrefs::LoadEncryptedString(key, "");
    if (text.empty()) return std::nullopt;
    auto record = SkinSaveData::FromJson(text);
    if (!record) platform::Log::Warningf("skins: the entry '{}' does not hold a colour record; it is made again", key);
    return record;
}

template <class Self>
bool BaseSkinDataManager<Self>::StoreColorRecord(const SkinSaveData& record) const {
    return SecurePrefs::SaveEncryptedString(ColorRecordKey(record.skinId), record.ToJson());
}

// Gets a skin's colour record and makes it the current one. A record built here because none was
// stored is not saved, whereas one that had to grow is.
template <class Self>
std::optional<SkinSaveData> BaseSkinDataManager<Self>::LoadSkinSaveData(GroupType type, int skinId,
                                                                        const std::string& /*key*/,
                                                                        const std::string& skinName) {
    std::optional<SkinSaveData> record = ReadColorRecord(skinId);
    if (record) {
        if (const SkinInfo* info = GetInfo(type, skinId);
            info && static_cast<int>(record->unlockList.size()) < info->ColorCount()) {
            // Covers skins that gained colours since the record was saved: three flags against
            // five colours get two more, both locked. A record that is longer than the table is
            // left alone.
            record->unlockList.resize(static_cast<size_t>(info->ColorCount()), false);
            StoreColorRecord(*record);
        }
    } else {
        // This table is found by its position in skinTableList, while GetInfo goes by groupType,
        // so the order of that list matters.
        size_t index = Self::FreshRecordTableIndex(type);
        const SkinInfo* info = index < skinTableList.size() && skinTableList[index]
                                   ? skinTableList[index]->GetInfo(skinId)
                                   : nullptr;
        if (!info) return std::nullopt;
        record = SkinSaveData(skinId, info->ColorCount(), IsDefaultUnlock(skinName));
    }
    CurrentSkinSaveData = record;
    return record;
}

// Returns the changed record only if the colour was locked until now. A negative id, an unknown
// skin with no record and a colour already unlocked all give nothing and save nothing.
template <class Self>
std::optional<SkinSaveData> BaseSkinDataManager<Self>::UnlockNewColor(GroupType type, int skinId,
                                                                      const std::string& skinName, int colorId) {
    if (colorId < 0) return std::nullopt;
    std::optional<SkinSaveData> record = ReadColorRecord(skinId);
    if (!record) {
        const SkinInfo* info = GetInfo(type, skinId);
        if (!info) return std::nullopt;
        record = SkinSaveData(skinId, info->ColorCount(), IsDefaultUnlock(skinName));
    }
    // Grows the list just far enough to index colorId: id 4 on three flags makes five, with 3 left
    // locked and 4 set below.
    if (colorId >= static_cast<int>(record->unlockList.size()))
        record->unlockList.resize(static_cast<size_t>(colorId) + 1, false);
    if (record->unlockList[static_cast<size_t>(colorId)]) return std::nullopt;
    record->unlockList[static_cast<size_t>(colorId)] = true;
    StoreColorRecord(*record);
    Mabble::InGameItemLogger::Instance().GetSkin("NewColor_" + std::to_string(skinId) + "_" + std::to_string(colorId));
    CurrentSkinSaveData = record;
    return record;
}

// The member bodies live in this .cpp, so each manager type built on the template needs its own
// line here or its calls will not link.
template class BaseSkinDataManager<SkinDataManager>;
template class BaseSkinDataManager<PinSkinDataManager>;

size_t SkinDataManager::FreshRecordTableIndex(GroupType type) {
    switch (type) {
        case GroupType::Skin: return 0;
        case GroupType::Skin2: return 1;
        case GroupType::Pin: return 2;
        case GroupType::Pin2: return 3;
    }
    // Reached only by a value outside the named groups, for instance one cast from a number.
    return 0;
}

// Picks a random starting place and walks the table once, wrapping round, until it meets a locked
// skin. Null means a bad table id, an empty table or everything unlocked. The result points into
// the table's own list, so it is good only as long as that list is unchanged.
const SkinInfo* PinSkinDataManager::GetNotUnlockSkin(int tableId) {
    if (tableId < 0 || tableId >= static_cast<int>(skinTableList.size()) || !skinTableList[tableId]) return nullptr;
    const SkinTable& table = *skinTableList[static_cast<size_t>(tableId)];
    int n = table.SkinCount();
    // Must come before the draw, since a range of 0 to -1 is not valid for the distribution.
    if (n == 0) return nullptr;
    int start = std::uniform_int_distribution<int>(0, n - 1)(random);
    for (int k = 0; k < n; ++k) {
        // With four skins and a start of 2 the order is 2, 3, 0, 1, so no skin is tried twice.
        const SkinInfo& info = table.skinList[static_cast<size_t>((start + k) % n)];
        if (!IsUnlocked(UnlockKey(table.groupType, info.name), info.name)) return &info;
    }
    return nullptr;
}

PLATFORM_COMPONENT(SkinDataManager)
PLATFORM_COMPONENT(PinSkinDataManager)
