#pragma once
// The player's whole profile as it is kept between launches, its nested records and its JSON form.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Dates.h"
#include "game/core/ItemKinds.h"

namespace vantrel {

class Texture;

/// Role victory counts.
struct PlayerStatistics {
    int32_t InnocentVictoryCount = 0;
    int32_t TraitorVictoryCount = 0;
    int32_t DetectiveVictoryCount = 0;
};

/// Name, level and progress, karma and the two coin counts.
class ProfileSave {
public:
    /// Coins are stored as the count minus an offset of their own kind.
    static constexpr float GoldOffset = 1987;
    static constexpr float SilverOffset = 3571;
    /// Progress points that make one level.
    static constexpr float ProgressPerLevel = 150;

    ProfileSave() = default;
    explicit ProfileSave(int32_t level) : _Level(level) {}

    std::string PlayerName;
    int32_t _Level = 0;
    float Progress = 0;
    int32_t Wins = 0, Deaths = 0, Kills = 0, Fires = 0;
    int32_t karma = 1000;
    float _GoldCoins = -GoldOffset;
    float _SilverCoins = -SilverOffset;

    /// Folds whole levels out of the progress first, so reading changes the record.
    int32_t Level();
    int32_t Karma() const { return karma; }
    /// Logs the new value at error level.
    void SetKarma(int32_t value);
    void AddKarma(int32_t howMuch);
    void LostKarma(int32_t howMuch);
    static int32_t Clamp(int32_t v, int32_t Min, int32_t Max) { return v > Max ? Max : (v < Min ? Min : v); }
    float GoldCoins() const { return _GoldCoins + GoldOffset; }
    void SetGoldCoins(float coins) { _GoldCoins = coins - GoldOffset; }
    float SilverCoins() const { return _SilverCoins + SilverOffset; }
    void SetSilverCoins(float coins) { _SilverCoins = coins - SilverOffset; }

private:
    void ChangeKarma(int32_t howMuch);
};

/// One owned item; Data[0] is its skin, and the golf colour item keeps three colour texts.
class ItemInInventory {
public:
    ItemInInventory() = default;
    ItemInInventory(vantrel::ItemCategory category, std::string name, std::string skin);
    ItemInInventory(vantrel::ItemCategory category, std::string name, const std::vector<std::string>& texts);

    std::string ItemName;
    vantrel::ItemCategory ItemCategory = vantrel::ItemCategory::None;

    std::vector<std::string>& Data() { return *data_; }
    const std::vector<std::string>& Data() const { return *data_; }
    /// Data[0], or the empty text for an item stored without data.
    std::string SkinName() const;
    void SetSkinName(std::string skin);
    /// A shallow copy: it shares the data list.
    std::shared_ptr<ItemInInventory> Clone() const { return std::make_shared<ItemInInventory>(*this); }
    /// The item's icon from the sprite cache by name and skin, looked up on each read; none without a
    /// live cache.
    std::shared_ptr<Texture> Icon() const;

    // Run-time only and never saved.
    bool IconLoaded = false;
    std::shared_ptr<Texture> _Icon;

private:
    std::shared_ptr<std::vector<std::string>> data_ = std::make_shared<std::vector<std::string>>();
};

using Item = std::shared_ptr<ItemInInventory>;

/// The loadout of one game mode.
class GamemodeItemsInInventory {
public:
    GamemodeItemsInInventory() = default;
    /// Fills the mode's default loadout.
    explicit GamemodeItemsInInventory(GamemodeType gamemode);

    GamemodeType Gamemode = GamemodeType::None;
    std::vector<Item> _GameItems;

    /// Refills an empty loadout with the mode's defaults first.
    std::vector<Item>& GameItems();
    /// The mode's default items; the marked ones also become owned in the live profile.
    void ResetGameItems();
};

using Loadout = std::shared_ptr<GamemodeItemsInInventory>;

/// Owned items, the per-mode loadouts and the hat, model and trail in use.
class PlayerInventory {
public:
    std::vector<Loadout> GamemodePlayerItemPreset;
    std::vector<Item> _MiscItems;
    std::vector<Item> AllPlayerItems;

    int32_t GetPresetID(GamemodeType gm);
    GamemodeItemsInInventory& GetPlayerPreset(GamemodeType gm);

    /// Three slots: hat, player model, trail.
    std::vector<Item>& MiscItems();
    /// Every reset also adds one more owned "Default" model.
    void ResetMiscItems();
    Item Misc_Hat() { return Slot(0, ItemCategory::Hat, "None"); }
    Item Misc_PlayerModel() { return Slot(1, ItemCategory::PlayerModel, "Default"); }
    Item Misc_Trail() { return Slot(2, ItemCategory::Trail, "None"); }
    void SetMisc_Hat(Item item) { SetSlot(0, std::move(item)); }
    void SetMisc_PlayerModel(Item item) { SetSlot(1, std::move(item)); }
    void SetMisc_Trail(Item item) { SetSlot(2, std::move(item)); }

    void AddItemToInventory(Item item, bool AllowDuplicate);
    void AddItemToInventory(ItemCategory category, const std::string& ItemName, const std::string& SkinName,
                            bool AllowDuplicate);
    /// Refused on the name alone when duplicates are not allowed.
    void AddItemToInventory(ItemCategory category, const std::string& ItemName,
                            const std::vector<std::string>& Data, bool AllowDuplicate);
    bool ContainsItem(const std::string& ItemName, const std::string& SkinName) const;
    bool ContainsItem(const std::string& ItemName) const;
    std::vector<Item> GetPlayerItemsByCategory(ItemCategory category) const;
    std::vector<Item> FindItemsByName(const std::string& name) const;
    std::vector<Item> FindItemsBySkin(const std::string& skin) const;

    /// Rebuilt after every load; never stored.
    std::map<GamemodeType, int32_t> PlayerGamemodePresetKeyValue;

private:
    Item Slot(std::size_t index, ItemCategory category, const char* name);
    void SetSlot(std::size_t index, Item item);
};

/// A saved friend.
class SavedFriend {
public:
    SavedFriend() = default;
    SavedFriend(std::string token, std::string name, std::string avatar)
        : GlobalUnicalToken(std::move(token)), Name(std::move(name)), AvatarURL(std::move(avatar)) {}
    std::string GlobalUnicalToken, Name, AvatarURL;
    void Update(std::string name, std::string avatar) {
        Name = std::move(name);
        AvatarURL = std::move(avatar);
    }
    void UpdateName(std::string name) { Name = std::move(name); }
    void UpdateAvatar(std::string avatar) { AvatarURL = std::move(avatar); }
};

using Friend = std::shared_ptr<SavedFriend>;

/// The saved friends and the player's own friend id.
class FriendsHander {
public:
    FriendsHander() = default;
    /// For a new profile: makes the friend id at once.
    explicit FriendsHander(uint8_t);

    std::vector<Friend> Friends;
    std::string MyFriendID;

    /// The friends system's refresh of its panel; the menu installs it.
    static inline std::function<void(bool Now)> LoadFriends;
    /// A new friend id: the checksum of a new GUID's text, a hyphen, then the text.
    static std::string GenerateID();

    void UpdateFriendID();
    void AddFriend(Friend f);
    void DeleteFriend(const Friend& f);
    void DeleteFriend(const std::string& Token);
    void DeleteFriend(int32_t index);
    std::vector<std::string> GetFriendsTokenList();
    Friend GetFriend(const std::string& Token);
    bool AreWeFriends(const std::string& Token);
    void UpdateFriendData(const std::string& Token, const std::string& Name, const std::string& Avatar);

private:
    static void Refresh();
};

/// The whole profile; saved as a whole by the save controller.
/// The player's key bindings; the profile stores it as an empty object, so both maps start empty.
struct InputList {
    /// Action name to key code.
    std::map<std::string, int32_t> InputSaved;
    /// Default key code to action name.
    std::map<int32_t, std::string> DefaultKeys;
};

class SaveData {
public:
    /// Sets nothing: what a reader starts from.
    SaveData() = default;
    /// A new profile; the byte is ignored.
    explicit SaveData(uint8_t);

    bool RateUsDisabled = false;
    bool ReadyForRateUs = false;
    PlayerStatistics Stats;
    InputList Input;
    double LastTime = 0;
    uint8_t GiftDay = 0;
    ProfileSave Profile;
    PlayerInventory Inventory;
    std::string AvatarURL;
    bool BloodEnabled = false;
    bool TutorialEnded = false;
    bool NameWriteEnded = false;
    vantrel::FriendsHander FriendsHander;
    bool VoiceDisabled = false;

    /// Seconds since 0001-01-01 as a date.
    DateTime LastGiftTime() const;
    void SetLastGiftTime(DateTime time);
    void CheckNulls() {}

    /// The members in declared order, without white space.
    std::string ToJson() const;
    /// Members by name in any order; unknown ones are ignored, absent ones keep their defaults.
    /// Throws on text that is not a profile.
    static SaveData FromJson(std::string_view text);

    /// The live save controller's record, or none.
    static SaveData* Live();
};

}  // namespace vantrel
