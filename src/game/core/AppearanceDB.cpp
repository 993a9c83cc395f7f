/*
 * Looks up catalogue entries and their skins by save name, and keeps a word list whose ids come
 * from a counter stored as text. The lookups are linear scans that stop at the first match, apart
 * from GetAllIdsOfContains, which gathers every match. HasInDB draws new ids through GetNextID,
 * which writes the counter back before the word is added.
 */
#include "game/core/AppearanceDB.h"

#include "base/Text.h"
#include "engine/content/Resources.h"

namespace vantrel {

const std::vector<RecordMember<SkinPack>>& SkinPack::Members() {
    static const std::vector<RecordMember<SkinPack>> members = {
        Member("ShowName", &SkinPack::ShowName), Member("SaveName", &SkinPack::SaveName),
        Member("Quality", &SkinPack::Quality),   Member("NeedHas", &SkinPack::NeedHas),
        Member("IsHas", &SkinPack::IsHas),       Member("Cost", &SkinPack::Cost),
        Member("BuyType", &SkinPack::BuyType),
    };
    return members;
}

const std::vector<RecordMember<MenuWeaponInfo>>& MenuWeaponInfo::Members() {
    static const std::vector<RecordMember<MenuWeaponInfo>> members = {
        Member("ShowName", &MenuWeaponInfo::ShowName),
        Member("SaveName", &MenuWeaponInfo::SaveName),
        Member("AmmoInMax", &MenuWeaponInfo::AmmoInMax),
        Member("Magazines", &MenuWeaponInfo::Magazines),
        Member("Damage", &MenuWeaponInfo::Damage),
        Member("FireRate", &MenuWeaponInfo::FireRate),
        Member("Recoil", &MenuWeaponInfo::Recoil),
        Member("AcuurateRange", &MenuWeaponInfo::AcuurateRange),
        Member("Mobility", &MenuWeaponInfo::Mobility),
        Member("Penetration", &MenuWeaponInfo::Penetration),
        Member("SpawnObject", &MenuWeaponInfo::SpawnObject),
        Member("SkinPacks", &MenuWeaponInfo::SkinPacks),
        Member("LocalRotation", &MenuWeaponInfo::LocalRotation),
        Member("Category", &MenuWeaponInfo::Category),
    };
    return members;
}

// The pointer leads into SkinPacks, so it holds only until that vector changes or the entry goes
// away; null means that no skin has the name.
const SkinPack* MenuWeaponInfo::FindSkin(const std::string& SkinName) const {
    for (const SkinPack& s : SkinPacks)
        if (s.SaveName == SkinName) return &s;
    return nullptr;
}

// Type is written with its namespace because the class has a member called Type, which would hide
// the template here.
void AppearanceDB::Describe(vantrel::Type<AppearanceDB>& type) {
    type.Field("Category", &AppearanceDB::Category);
    type.Field("Type", &AppearanceDB::Type);
    type.Field("SaveID", &AppearanceDB::SaveID);
    type.Field("DB", &AppearanceDB::DB);
    type.Field("Bundle", &AppearanceDB::Bundle);
}

const MenuWeaponInfo* AppearanceDB::Find(const std::string& Name) const {
    for (const MenuWeaponInfo& w : DB)
        if (w.SaveName == Name) return &w;
    return nullptr;
}

std::string AppearanceDB::ConvertSavedNameToSpawnObject(const std::string& name) const {
    const MenuWeaponInfo* found = Find(name);
    // Only a failed lookup falls back to the name; an entry found with an empty SpawnObject gives
    // the empty string.
    return found ? found->SpawnObject : name;
}

const std::vector<RecordMember<TranslatorWordDB>>& TranslatorWordDB::Members() {
    static const std::vector<RecordMember<TranslatorWordDB>> members = {
        Member("Word", &TranslatorWordDB::Word),
        Member("TranslatedWord", &TranslatorWordDB::TranslatedWord),
        Member("GlobalID", &TranslatorWordDB::GlobalID),
    };
    return members;
}

void TranslatorsDB::Describe(Type<TranslatorsDB>& type) {
    type.Field("LastUsedID_String", &TranslatorsDB::LastUsedID_String);
    type.Field("Words", &TranslatorsDB::Words);
}

uint64_t TranslatorsDB::LastUsedID() const {
    return ParseUInt64(LastUsedID_String).value_or(0);
}

// With "41" stored, this writes "42" back and returns 42; text that does not parse counts as 0 and
// gives 1. Words is not consulted, so ids stay unique only while the counter is at or above the
// highest id in the list.
uint64_t TranslatorsDB::GetNextID() {
    const uint64_t next = LastUsedID() + 1;
    SetLastUsedID(next);
    return next;
}

std::string TranslatorsDB::GetWordFromID(const std::string& GlobalID) const {
    for (const TranslatorWordDB& w : Words)
        if (w.GlobalID == GlobalID) return w.Word;
    return "NOT FOUND! WORD";
}

bool TranslatorsDB::HasInDB(const std::string& Word, const std::vector<std::string>& Translated,
                            std::string& GlobalID) {
    // The match is exact, case included, and a known word keeps its stored translations;
    // Translated is used only for a new one.
    for (const TranslatorWordDB& w : Words)
        if (w.Word == Word) {
            GlobalID = w.GlobalID;
            return true;
        }
    GlobalID = std::to_string(GetNextID());
    Words.push_back({Word, Translated, GlobalID});
    return true;
}

bool TranslatorsDB::HasInDB_GlobalID(const std::string& GlobalID) const {
    for (const TranslatorWordDB& w : Words)
        if (w.GlobalID == GlobalID) return true;
    return false;
}

void TranslatorsDB::RemoveFromDB_GlobalID(const std::string& GlobalID) {
    for (auto it = Words.begin(); it != Words.end(); ++it)
        if (it->GlobalID == GlobalID) {
            Words.erase(it);
            // The erase invalidates the iterator, so the loop must end here. The counter is not
            // lowered, so the removed id is not handed out again by counting on.
            return;
        }
}

std::vector<std::string> TranslatorsDB::GetAllIdsOfContains(const std::string& Word) const {
    std::vector<std::string> ids;
    // Whole words are compared without regard to case, not parts of words: "DOOR" finds both
    // "Door" and "door", which HasInDB keeps as separate entries, but not "Doorway".
    const std::string lower = ToLower(Word);
    for (const TranslatorWordDB& w : Words)
        if (ToLower(w.Word) == lower) ids.push_back(w.GlobalID);
    return ids;
}

TranslatorsDB* TranslatorsDB::Instance() {
    return Resources::Load<TranslatorsDB>("core/TranslatorsDB_DB");
}

}  // namespace vantrel
