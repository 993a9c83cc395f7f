#pragma once
// The hidden roles' shop on the body: credits, the role's offers as tiles with a detail view, and the
// small role items that decide and do each purchase.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {

class InGameShopBase;
class InventoryMilitary;
class Label;
class Panel;
class PlayerHealth;
class PlayerRules;
class Transform;
class Translator;

/// Decides whether its offer can be bought and does the purchase's effect.
class RoleItemBase : public Component {
public:
    static void Describe(Type<RoleItemBase>& type);
    /// A purchase marks the offer as bought, so that it cannot be bought again.
    bool OneBuy = false;
    virtual bool CanBeBuyed() { return true; }
    /// Does the effect; false when the purchase did not happen.
    virtual bool OnBuyed() { return false; }
};

/// An inventory item, while a slot of its class is free and no slot holds one of its name.
class Role_AddItem : public RoleItemBase {
public:
    static void Describe(Type<Role_AddItem>& type);
    Ref<InventoryMilitary> Inventory;
    MilitaryItem ItemData;
    bool CanBeBuyed() override;
    bool OnBuyed() override;
};

/// Shows the player radar.
class Role_AddRadar : public RoleItemBase {
public:
    static void Describe(Type<Role_AddRadar>& type);
    Ref<SceneObject> RadarActive;
    bool OnBuyed() override;
};

/// Armour: less damage taken, and a token the corpse panel shows.
class Role_Armor : public RoleItemBase {
public:
    static void Describe(Type<Role_Armor>& type);
    Ref<PlayerHealth> Health;
    /// What incoming damage is multiplied by.
    float DamagePersent = 0.6f;
    bool OnBuyed() override;
};

/// Hides the body's name and health from the others' aim displays.
class Role_Hide : public RoleItemBase {
public:
    static void Describe(Type<Role_Hide>& type);
    Ref<PlayerRules> Rules;
    bool OnBuyed() override;
};

/// Mutes the room for a while.
class Role_Mute : public RoleItemBase {
public:
    static void Describe(Type<Role_Mute>& type);
    bool OnBuyed() override;
};

/// One offer of a role's shop.
struct RoleItems {
    uint8_t Price = 1;
    Ref<Translator> Name;
    Ref<Translator> Description;
    std::string Icon;
    bool AlreadyBuyed = false;
    Ref<RoleItemBase> ItemActive;
    bool CanBeBuyed() const;
    static const std::vector<RecordMember<RoleItems>>& Members();
};
template <>
struct FieldTraits<RoleItems> : RecordTraits<RoleItems> {};

/// The shop of one role: its offers and its starting items.
struct RoleShop {
    std::string RoleName;
    std::vector<RoleItems> Items;
    std::vector<MilitaryItem> AddItems;
    static const std::vector<RecordMember<RoleShop>>& Members();
};
template <>
struct FieldTraits<RoleShop> : RecordTraits<RoleShop> {};

/// The detail view of the selected offer.
struct InGameShopCurrentItem {
    Ref<Panel> Icon;
    Ref<Label> Price;
    Ref<Label> CurrentCredits;
    Ref<Label> ItemName;
    Ref<Label> Description;
    Color Normal{0.2f, 0.24f, 0.32f, 0.9f};
    Color NoMoney{0.45f, 0.16f, 0.16f, 0.9f};
    Color AlreadyBuyed{0.2f, 0.4f, 0.24f, 0.9f};
    Ref<Panel> Background;
    Ref<Transform> Parent;
    Ref<SceneObject> ReadyItem;
    int32_t CurrentItemID = 0;
    static const std::vector<RecordMember<InGameShopCurrentItem>>& Members();
};
template <>
struct FieldTraits<InGameShopCurrentItem> : RecordTraits<InGameShopCurrentItem> {};

/// One tile of the shop.
class InGameShopItem : public Component {
public:
    static void Describe(Type<InGameShopItem>& type);
    int32_t myID = 0;
    Ref<Panel> ItemImage;
    Ref<Panel> OverdrawColor;
    Color Normal{1, 1, 1, 0};
    Color NoMoney{0.6f, 0.1f, 0.1f, 0.55f};
    Color AlreadyBuyed{0.1f, 0.45f, 0.2f, 0.55f};
    Ref<InGameShopBase> Shop;

    void SetItemData(const RoleItems& item, int32_t id);
    void UpdateMe();
    void SetThisItem();
};

/// The role shop of the player body, working on the body's owner.
class InGameShopBase : public Component {
public:
    static void Describe(Type<InGameShopBase>& type);

    std::vector<RoleShop> Roles;
    RoleShop MyRole;
    Ref<SceneObject> ShopKey;
    int32_t CreditsReal = 2;
    int32_t lastCredits = 0;
    InGameShopCurrentItem CurrentItemData;
    std::vector<Ref<InGameShopItem>> ItemsReady;
    Ref<SceneObject> BuyButton;
    bool ActiveForMyRole = false;
    Ref<InventoryMilitary> Inventory;

    int32_t Credits() const { return CreditsReal; }
    void SetCredits(int32_t value);
    virtual void OnRoundStarts();
    virtual void BuySelectedItem();
    virtual void Select(int32_t id);
    virtual void PrepareShop();
    /// The offer at `id`; none outside the list.
    RoleItems* Offer(int32_t id);

private:
    void OnStart() override;
    void OnDestroy() override;
    bool Mine() const;
    void Refresh();
};

}  // namespace vantrel
