// The stored form of the profile: one JSON object per record, members in declared order.
#include <nlohmann/json.hpp>

#include <cmath>

#include "game/core/SaveData.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;

// Writing --------------------------------------------------------------------------------------------

Json ItemJson(const Item& item) {
    // A null entry becomes a JSON null instead of being left out, so the items after it keep their
    // places; ReadItems turns it back into a null pointer.
    if (!item) return nullptr;
    // The category is stored as the enumerator's number, so renumbering the enum would change what
    // already stored profiles mean.
    return Json{{"ItemName", item->ItemName},
                {"Data", item->Data()},
                {"ItemCategory", static_cast<int32_t>(item->ItemCategory)}};
}

Json ItemsJson(const std::vector<Item>& items) {
    // Starting from an explicit array makes an empty list come out as []; a default Json would
    // stay null until the first push_back.
    Json out = Json::array();
    for (const Item& i : items) out.push_back(ItemJson(i));
    return out;
}

Json InventoryJson(const PlayerInventory& inv) {
    Json presets = Json::array();
    for (const Loadout& l : inv.GamemodePlayerItemPreset)
        presets.push_back(l ? Json{{"Gamemode", static_cast<int32_t>(l->Gamemode)},
                                   {"_GameItems", ItemsJson(l->_GameItems)}}
                            : Json(nullptr));
    return Json{{"GamemodePlayerItemPreset", presets},
                {"_MiscItems", ItemsJson(inv._MiscItems)},
                {"AllPlayerItems", ItemsJson(inv.AllPlayerItems)}};
}

Json FriendsJson(const FriendsHander& f) {
    Json friends = Json::array();
    for (const Friend& s : f.Friends)
        friends.push_back(s ? Json{{"GlobalUnicalToken", s->GlobalUnicalToken},
                                   {"Name", s->Name},
                                   {"AvatarURL", s->AvatarURL}}
                            : Json(nullptr));
    return Json{{"Friends", friends}, {"MyFriendID", f.MyFriendID}};
}

// Reading: members by name; absent or null members keep their defaults; a member of the wrong kind
// throws, so that a damaged profile is not taken for a good one. ---------------------------------

template <class T>
void Read(const nlohmann::json& object, const char* name, T& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    // The field's type picks the branch at compile time. Whatever is not a string, bool, enum or
    // floating-point type is treated as an integer, so a field of a new kind needs its own branch.
    if constexpr (std::is_same_v<T, std::string>) {
        out = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // The library does not count true and false as integers, so without this branch a flag
        // would fail the integer test below.
        out = it->get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(it->get<int32_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) throw std::runtime_error(std::string(name) + " is not a number");
        // Narrowing happens here: 1e39 is a valid JSON number but lies above a float's largest
        // value, about 3.4e38, so a float field cannot hold it.
        out = it->get<T>();
        // A value beyond the field's range would be written back as null.
        if (!std::isfinite(out)) throw std::runtime_error(std::string(name) + " is out of range");
    } else {
        // get alone would cut 3.7 down to 3 without complaint; testing the kind first makes it an
        // error.
        if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not an integer");
        out = it->get<T>();
    }
}

// Finds a nested array or object; the array flag selects which of the two is accepted. A null
// result tells the caller to skip that section. The pointer refers into the parsed document, so it
// is good only while that document lives.
const nlohmann::json* Member(const nlohmann::json& object, const char* name, bool array) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (array ? !it->is_array() : !it->is_object())
        throw std::runtime_error(std::string(name) + (array ? " is not an array" : " is not an object"));
    return &*it;
}

// An absent list gives an empty vector, and stored order is kept. Each non-null entry gets an
// ItemInInventory of its own, so equal entries do not share one object.
std::vector<Item> ReadItems(const nlohmann::json& object, const char* name) {
    std::vector<Item> items;
    if (const auto* list = Member(object, name, true))
        for (const auto& j : *list) {
            if (j.is_null()) {
                items.push_back(nullptr);
                continue;
            }
            // Read relies on this test: find on a value that is not an object reports nothing
            // found, so a number in the list would otherwise pass as an item with default fields.
            if (!j.is_object()) throw std::runtime_error("an item is not an object");
            auto item = std::make_shared<ItemInInventory>();
            Read(j, "ItemName", item->ItemName);
            Read(j, "ItemCategory", item->ItemCategory);
            // A null text becomes an empty one, since dropping it would shift the later texts:
            // from "a", null, "b" come three entries, with "b" still at index 2. Another kind of
            // value makes get throw.
            if (const auto* data = Member(j, "Data", true))
                for (const auto& t : *data)
                    item->Data().push_back(t.is_null() ? std::string() : t.get<std::string>());
            items.push_back(std::move(item));
        }
    return items;
}

}  // namespace

// The member names here and in FromJson must match letter for letter. A name changed on one side
// only raises no error, because Read takes it for an absent member and the field comes back with
// its default.
std::string SaveData::ToJson() const {
    // The braces become an object because each inner list is a pair that starts with a string; the
    // nested Stats and Profile lists follow the same rule. Adding an element that is not such a
    // pair would turn the whole into an array.
    const Json root{
        {"RateUsDisabled", RateUsDisabled},
        {"ReadyForRateUs", ReadyForRateUs},
        {"Stats",
         {{"InnocentVictoryCount", Stats.InnocentVictoryCount},
          {"TraitorVictoryCount", Stats.TraitorVictoryCount},
          {"DetectiveVictoryCount", Stats.DetectiveVictoryCount}}},
        // Key bindings are maps, which the stored form leaves out.
        {"Input", Json::object()},
        {"LastTime", LastTime},
        {"GiftDay", GiftDay},
        {"Profile",
         {{"PlayerName", Profile.PlayerName},
          {"_Level", Profile._Level},
          {"Progress", Profile.Progress},
          {"Wins", Profile.Wins},
          {"Deaths", Profile.Deaths},
          {"Kills", Profile.Kills},
          {"Fires", Profile.Fires},
          {"karma", Profile.karma},
          {"_GoldCoins", Profile._GoldCoins},
          {"_SilverCoins", Profile._SilverCoins}}},
        {"Inventory", InventoryJson(Inventory)},
        {"AvatarURL", AvatarURL},
        {"BloodEnabled", BloodEnabled},
        {"TutorialEnded", TutorialEnded},
        {"NameWriteEnded", NameWriteEnded},
        {"FriendsHander", FriendsJson(FriendsHander)},
        {"VoiceDisabled", VoiceDisabled},
    };
    // The -1 asks for one line without indentation, and false leaves non-ASCII text as UTF-8. The
    // replace handler puts U+FFFD in place of broken UTF-8; the default handler would throw, and
    // one badly cut name would stop the whole profile from being written.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SaveData SaveData::FromJson(std::string_view text) {
    // Malformed text makes parse throw, so the caller gets an exception and no partly filled
    // profile. Members not asked for below, Input among them, are passed over.
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("a profile is a JSON object");
    SaveData d;
    Read(root, "RateUsDisabled", d.RateUsDisabled);
    Read(root, "ReadyForRateUs", d.ReadyForRateUs);
    // A missing section skips its whole block and leaves those fields as SaveData built them;
    // inside a present section a single member may still be missing.
    if (const auto* s = Member(root, "Stats", false)) {
        Read(*s, "InnocentVictoryCount", d.Stats.InnocentVictoryCount);
        Read(*s, "TraitorVictoryCount", d.Stats.TraitorVictoryCount);
        Read(*s, "DetectiveVictoryCount", d.Stats.DetectiveVictoryCount);
    }
    Read(root, "LastTime", d.LastTime);
    Read(root, "GiftDay", d.GiftDay);
    if (const auto* p = Member(root, "Profile", false)) {
        Read(*p, "PlayerName", d.Profile.PlayerName);
        Read(*p, "_Level", d.Profile._Level);
        Read(*p, "Progress", d.Profile.Progress);
        Read(*p, "Wins", d.Profile.Wins);
        Read(*p, "Deaths", d.Profile.Deaths);
        Read(*p, "Kills", d.Profile.Kills);
        Read(*p, "Fires", d.Profile.Fires);
        Read(*p, "karma", d.Profile.karma);
        Read(*p, "_GoldCoins", d.Profile._GoldCoins);
        Read(*p, "_SilverCoins", d.Profile._SilverCoins);
    }
    if (const auto* inv = Member(root, "Inventory", false)) {
        if (const auto* presets = Member(*inv, "GamemodePlayerItemPreset", true))
            for (const auto& j : *presets) {
                if (!j.is_object()) throw std::runtime_error("a loadout is not an object");
                auto l = std::make_shared<GamemodeItemsInInventory>();
                Read(j, "Gamemode", l->Gamemode);
                l->_GameItems = ReadItems(j, "_GameItems");
                d.Inventory.GamemodePlayerItemPreset.push_back(std::move(l));
            }
        d.Inventory._MiscItems = ReadItems(*inv, "_MiscItems");
        d.Inventory.AllPlayerItems = ReadItems(*inv, "AllPlayerItems");
    }
    Read(root, "AvatarURL", d.AvatarURL);
    Read(root, "BloodEnabled", d.BloodEnabled);
    Read(root, "TutorialEnded", d.TutorialEnded);
    Read(root, "NameWriteEnded", d.NameWriteEnded);
    if (const auto* f = Member(root, "FriendsHander", false)) {
        if (const auto* friends = Member(*f, "Friends", true))
            for (const auto& j : *friends) {
                if (!j.is_object()) throw std::runtime_error("a friend is not an object");
                auto s = std::make_shared<SavedFriend>();
                Read(j, "GlobalUnicalToken", s->GlobalUnicalToken);
                Read(j, "Name", s->Name);
                Read(j, "AvatarURL", s->AvatarURL);
                d.FriendsHander.Friends.push_back(std::move(s));
            }
        Read(*f, "MyFriendID", d.FriendsHander.MyFriendID);
    }
    Read(root, "VoiceDisabled", d.VoiceDisabled);
    return d;
}

}  // namespace vantrel
