/*
 * Holds the profile's rules: levels folded out of progress, bounded karma, default loadouts, owned
 * items and the friend list. Many readers repair what they read, filling an empty loadout, a
 * missing slot or an absent friend id, so a plain read can change the record. Building a loadout
 * also reaches back through SaveData::Live to add owned items to the live profile. Items and
 * friends are shared pointers, so an entry handed out is the stored one and edits to it show in
 * the profile.
 */
#include "game/core/SaveData.h"

#include <cmath>

#include "base/Guid.h"
#include "base/Log.h"
#include "base/Text.h"
#include "game/core/SpriteDatabase.h"

namespace vantrel {

// Profile -----------------------------------------------------------------------------------------

int32_t ProfileSave::Level() {
    // With Progress 320 and 150 points a level, 320 / 150 truncates to 2: Progress drops to 20 and
    // the level rises by 2. A second read then finds nothing to fold. Negative progress gives n of
    // zero or less and changes nothing.
    const auto n = static_cast<int32_t>(std::trunc(Progress / ProgressPerLevel));
    if (n > 0) {
        Progress -= ProgressPerLevel * static_cast<float>(n);
        _Level += n;
    }
    return _Level;
}

// Stores the value as given, with no bounds; ChangeKarma does the limiting.
void ProfileSave::SetKarma(int32_t value) {
    Log::Error("New Karma {}", value);
    karma = value;
}

// Stores the raw sum first and then the sum held to 100..1100, so SetKarma logs twice. From 1050,
// adding 100 stores 1150 and then 1100; from 110, losing 30 stores 80 and then 100.
void ProfileSave::ChangeKarma(int32_t howMuch) {
    const int32_t old = karma;
    SetKarma(old + howMuch);
    const int32_t sum = karma;
    SetKarma(Clamp(sum, 100, 1100));
    Log::Error("Clamp Karma {}  Summed{}New Karma{} {}", ToText(static_cast<float>(old)),
               ToText(static_cast<float>(sum)), karma, howMuch);
}

void ProfileSave::AddKarma(int32_t howMuch) {
    ChangeKarma(howMuch);
}

void ProfileSave::LostKarma(int32_t howMuch) {
    ChangeKarma(-howMuch);
}

// Items -------------------------------------------------------------------------------------------

ItemInInventory::ItemInInventory(vantrel::ItemCategory category, std::string name, std::string skin)
    : ItemName(std::move(name)), ItemCategory(category) {
    data_->push_back(std::move(skin));
}

// Copies the texts into the item's own list, so the new item does not share data with the one the
// texts came from. Clone, in contrast, shares the list.
ItemInInventory::ItemInInventory(vantrel::ItemCategory category, std::string name,
                                 const std::vector<std::string>& texts)
    : ItemName(std::move(name)), ItemCategory(category) {
    *data_ = texts;
}

std::shared_ptr<Texture> ItemInInventory::Icon() const {
    const SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    return sprites ? sprites->FindItemSprite(ItemName, SkinName()).IconSprite() : nullptr;
}

std::string ItemInInventory::SkinName() const {
    return data_->empty() ? std::string() : data_->front();
}

// Replaces the first text only and leaves any further ones in place. Clones share the list, so the
// new skin shows in them too.
void ItemInInventory::SetSkinName(std::string skin) {
    if (data_->empty())
        data_->push_back(std::move(skin));
    else
        data_->front() = std::move(skin);
}

namespace {

// One line of a default loadout. An item that is not marked owned still enters the loadout but is
// not added to the player's items.
struct DefaultItem {
    ItemCategory category;
    const char* name;
    bool owned;
};

// The list may hold several items of one category, as Sandbox does with three primary weapons.
// Golf is handled by ResetGameItems instead, because its colour item needs three texts and a
// DefaultItem carries none.
std::vector<DefaultItem> DefaultLoadout(GamemodeType mode) {
    using C = ItemCategory;
    switch (mode) {
        case GamemodeType::Mafia:
        case GamemodeType::ZombieMode:
        case GamemodeType::FFA:
            return {{C::PrimaryWeapon, "AMM", true},
                    {C::SecondaryWeapon, "1914", true},
                    {C::GrenadeWeapon, "None", false},
                    {C::MeleeWeapon, "Crowbar", true}};
        case GamemodeType::Bhop:
            return {{C::PrimaryWeapon, "NoneWeapon", true},
                    {C::SecondaryWeapon, "NoneWeapon", true},
                    {C::GrenadeWeapon, "NoneWeapon", true},
                    {C::MeleeWeapon, "Crowbar", true}};
        case GamemodeType::Murder:
            return {{C::None, "NoneWeapon", true},
                    {C::SecondaryWeapon, "1914", true},
                    {C::GrenadeWeapon, "GrenadeExplosive", false},
                    {C::MeleeWeapon, "Crowbar", true}};
        case GamemodeType::Sandbox:
            return {{C::PrimaryWeapon, "PDW", true},
                    {C::PrimaryWeapon, "PumpShotgun", true},
                    {C::PrimaryWeapon, "Scout", true},
                    {C::SecondaryWeapon, "1914", true},
                    {C::GrenadeWeapon, "GrenadeExplosive", true},
                    {C::MeleeWeapon, "Crowbar", true},
                    {C::Tool, "Gravity_Gun", true},
                    {C::Tool, "Tool_Gun", true}};
        // Other modes have no defaults, so their loadout stays empty even after a reset.
        default:
            return {};
    }
}

}  // namespace

GamemodeItemsInInventory::GamemodeItemsInInventory(GamemodeType gamemode) : Gamemode(gamemode) {
    ResetGameItems();
}

// Returns the stored list itself, so changes by the caller stay in the loadout. Emptying it brings
// the defaults back on the next read.
std::vector<Item>& GamemodeItemsInInventory::GameItems() {
    if (_GameItems.empty()) ResetGameItems();
    return _GameItems;
}

void GamemodeItemsInInventory::ResetGameItems() {
    _GameItems.clear();
    SaveData* live = SaveData::Live();
    // Adds a separate copy to the live profile unless the same name and skin are already there. In
    // Bhop the three "NoneWeapon" entries share both, so only the first is added, as a primary
    // weapon. Without a live profile only the loadout is filled. The append can move the live item
    // list, so hold no iterators into it across a reset.
    auto own = [&](const Item& item) {
        if (live && !live->Inventory.ContainsItem(item->ItemName, item->SkinName()))
            live->Inventory.AllPlayerItems.push_back(
                std::make_shared<ItemInInventory>(item->ItemCategory, item->ItemName, item->Data()));
    };
    if (Gamemode == GamemodeType::Golf) {
        const Item ball =
            std::make_shared<ItemInInventory>(ItemCategory::GolfBall, "GolfBall_Standard", "Standard");
        // The first text doubles as the skin, so ownership of this item is tested with "FFFFFF"
        // rather than "Standard".
        const Item colour = std::make_shared<ItemInInventory>(
            ItemCategory::GolfBall, "GolfBall_Color", std::vector<std::string>{"FFFFFF", "FFFFFF", "FFFFFF"});
        for (const Item& item : {ball, colour}) {
            _GameItems.push_back(item);
            own(item);
        }
        return;
    }
    for (const DefaultItem& d : DefaultLoadout(Gamemode)) {
        Item item = std::make_shared<ItemInInventory>(d.category, d.name, "Standard");
        _GameItems.push_back(item);
        if (d.owned) own(item);
    }
}

// Returns a position in GamemodePlayerItemPreset, creating the loadout when the mode has none.
// With presets for Mafia and Bhop, asking for Murder finds nothing, appends one and returns 2. The
// position is remembered in the map, so code that removes or reorders presets must clear the map
// as well.
int32_t PlayerInventory::GetPresetID(GamemodeType gm) {
    if (const auto it = PlayerGamemodePresetKeyValue.find(gm); it != PlayerGamemodePresetKeyValue.end())
        return it->second;
    auto find = [&]() -> int32_t {
        for (std::size_t i = 0; i < GamemodePlayerItemPreset.size(); ++i)
            if (GamemodePlayerItemPreset[i] && GamemodePlayerItemPreset[i]->Gamemode == gm)
                return static_cast<int32_t>(i);
        return -1;
    };
    int32_t at = find();
    if (at < 0) {
        GamemodePlayerItemPreset.push_back(std::make_shared<GamemodeItemsInInventory>(gm));
        at = find();
    }
    PlayerGamemodePresetKeyValue[gm] = at;
    return at;
}

// The reference is to the shared loadout, not a copy. A remembered position past the end of the
// list makes at() throw.
GamemodeItemsInInventory& PlayerInventory::GetPlayerPreset(GamemodeType gm) {
    GamemodeItemsInInventory& preset =
        *GamemodePlayerItemPreset.at(static_cast<std::size_t>(GetPresetID(gm)));
    if (preset.GameItems().empty()) preset.ResetGameItems();
    return preset;
}

std::vector<Item>& PlayerInventory::MiscItems() {
    if (_MiscItems.empty()) ResetMiscItems();
    return _MiscItems;
}

// The same model object goes into slot 1 and the owned items, so a skin change through one shows
// in the other. The "None" hat and trail are placeholders and are not added to the owned items.
void PlayerInventory::ResetMiscItems() {
    const Item model = std::make_shared<ItemInInventory>(ItemCategory::PlayerModel, "Default", "Standard");
    _MiscItems = {std::make_shared<ItemInInventory>(ItemCategory::Hat, "None", "Standard"), model,
                  std::make_shared<ItemInInventory>(ItemCategory::Trail, "None", "Standard")};
    AddItemToInventory(model, true);
}

Item PlayerInventory::Slot(std::size_t index, ItemCategory category, const char* name) {
    std::vector<Item>& slots = MiscItems();
    // A stored list with fewer than three slots is filled up rather than read past its end.
    if (slots.size() <= index) slots.resize(index + 1);
    // Slots added by the resize hold null pointers and get their default here, one at a time as
    // they are read. With only a hat stored, reading the trail grows the list to three and fills
    // slot 2; slot 1 stays null until the model is read.
    if (!slots[index] || slots[index]->ItemName.empty())
        slots[index] = std::make_shared<ItemInInventory>(category, name, "Standard");
    return slots[index];
}

// An empty list gets its defaults first, including the owned "Default" model, and then the slot is
// replaced. A null item is accepted and turns back into the default on the next read.
void PlayerInventory::SetSlot(std::size_t index, Item item) {
    std::vector<Item>& slots = MiscItems();
    if (slots.size() <= index) slots.resize(index + 1);
    slots[index] = std::move(item);
}

// Stores the caller's own object, so later changes to it show in the inventory. A null item is
// ignored.
void PlayerInventory::AddItemToInventory(Item item, bool AllowDuplicate) {
    if (!item) return;
    if (!AllowDuplicate && ContainsItem(item->ItemName, item->SkinName())) return;
    AllPlayerItems.push_back(std::move(item));
}

void PlayerInventory::AddItemToInventory(ItemCategory category, const std::string& ItemName,
                                         const std::string& SkinName, bool AllowDuplicate) {
    if (!AllowDuplicate && ContainsItem(ItemName, SkinName)) return;
    AllPlayerItems.push_back(std::make_shared<ItemInInventory>(category, ItemName, SkinName));
}

void PlayerInventory::AddItemToInventory(ItemCategory category, const std::string& ItemName,
                                         const std::vector<std::string>& Data, bool AllowDuplicate) {
    if (!AllowDuplicate && ContainsItem(ItemName)) return;
    AllPlayerItems.push_back(std::make_shared<ItemInInventory>(category, ItemName, Data));
}

// Category plays no part in the match, so two items of different categories with the same name and
// skin count as the same. Null entries are skipped.
bool PlayerInventory::ContainsItem(const std::string& ItemName, const std::string& SkinName) const {
    for (const Item& i : AllPlayerItems)
        if (i && i->ItemName == ItemName && i->SkinName() == SkinName) return true;
    return false;
}

bool PlayerInventory::ContainsItem(const std::string& ItemName) const {
    for (const Item& i : AllPlayerItems)
        if (i && i->ItemName == ItemName) return true;
    return false;
}

// The result is a new list of the same item objects: removing from it leaves the inventory alone,
// but editing an item changes the stored one.
std::vector<Item> PlayerInventory::GetPlayerItemsByCategory(ItemCategory category) const {
    std::vector<Item> found;
    for (const Item& i : AllPlayerItems)
        if (i && i->ItemCategory == category) found.push_back(i);
    return found;
}

std::vector<Item> PlayerInventory::FindItemsByName(const std::string& name) const {
    std::vector<Item> found;
    for (const Item& i : AllPlayerItems)
        if (i && i->ItemName == name) found.push_back(i);
    return found;
}

std::vector<Item> PlayerInventory::FindItemsBySkin(const std::string& skin) const {
    std::vector<Item> found;
    for (const Item& i : AllPlayerItems)
        if (i && i->SkinName() == skin) found.push_back(i);
    return found;
}

// Friends -----------------------------------------------------------------------------------------

FriendsHander::FriendsHander(uint8_t) {
    UpdateFriendID();
}

// The sum starts at the text's length and adds each character's byte value. A text "AB" would give
// 2 + 65 + 66 = 133 and so "133-AB".
std::string FriendsHander::GenerateID() {
    const std::string text = Guid::New().ToText();
    uint64_t sum = text.size();
    for (char c : text) sum += static_cast<unsigned char>(c);
    return std::to_string(sum) + "-" + text;
}

// The callback is empty until it is installed, and calling an empty std::function throws, hence
// the test.
void FriendsHander::Refresh() {
    if (LoadFriends) LoadFriends(false);
}

// An existing id is never replaced. The friend operations call this first, so even a lookup gives
// an id to a profile that was read without one.
void FriendsHander::UpdateFriendID() {
    if (MyFriendID.empty()) MyFriendID = GenerateID();
}

// Does not look for the token in the list, so adding the same friend twice keeps two entries.
void FriendsHander::AddFriend(Friend f) {
    UpdateFriendID();
    Friends.push_back(std::move(f));
    Refresh();
}

// Compares pointers, not contents: another object with the same token is not found. The token
// overload serves that case.
void FriendsHander::DeleteFriend(const Friend& f) {
    UpdateFriendID();
    if (const auto it = std::find(Friends.begin(), Friends.end(), f); it != Friends.end()) Friends.erase(it);
    Refresh();
}

void FriendsHander::DeleteFriend(const std::string& Token) {
    UpdateFriendID();
    for (auto it = Friends.begin(); it != Friends.end(); ++it)
        if (*it && (*it)->GlobalUnicalToken == Token) {
            // Erasing invalidates the iterator, so the loop must stop here. Only the first match
            // is removed.
            Friends.erase(it);
            break;
        }
    Refresh();
}

void FriendsHander::DeleteFriend(int32_t index) {
    UpdateFriendID();
    // A position outside the list removes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < Friends.size())
        Friends.erase(Friends.begin() + index);
    Refresh();
}

std::vector<std::string> FriendsHander::GetFriendsTokenList() {
    UpdateFriendID();
    std::vector<std::string> tokens;
    for (const Friend& f : Friends)
        if (f) tokens.push_back(f->GlobalUnicalToken);
    return tokens;
}

Friend FriendsHander::GetFriend(const std::string& Token) {
    UpdateFriendID();
    for (const Friend& f : Friends)
        if (f && f->GlobalUnicalToken == Token) return f;
    return nullptr;
}

bool FriendsHander::AreWeFriends(const std::string& Token) {
    return GetFriend(Token) != nullptr;
}

// Updates every entry with the token, not just the first, and refreshes the panel even when none
// matched.
void FriendsHander::UpdateFriendData(const std::string& Token, const std::string& Name,
                                     const std::string& Avatar) {
    UpdateFriendID();
    for (const Friend& f : Friends)
        if (f && f->GlobalUnicalToken == Token) f->Update(Name, Avatar);
    Refresh();
}

// The record --------------------------------------------------------------------------------------

SaveData::SaveData(uint8_t) : BloodEnabled(true), FriendsHander(0) {
    // This constructor marks a truly new profile: blood is on and the friend id is already made.
    // The default constructor does neither and logs nothing.
    Log::Info("SaveController Start new game!");
}

// A LastTime of 86400 gives 0001-01-02, and the initial 0 gives the first day itself.
DateTime SaveData::LastGiftTime() const {
    return DateTime().AddSeconds(LastTime);
}

// Both sides become doubles before dividing, so fractions of a second are kept. At present-day
// values, around 6.4e10 seconds, a double resolves only some microseconds, so a date may not come
// back exact to the tick.
void SaveData::SetLastGiftTime(DateTime time) {
    LastTime = static_cast<double>(time.Ticks()) / static_cast<double>(DateTime::TicksPerSecond);
}

}  // namespace vantrel
