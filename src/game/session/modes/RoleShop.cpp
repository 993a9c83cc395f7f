/*
 * Runs the role shop on the body of the local player: it picks the shop that matches the player's
 * role, builds a tile for each offer, and handles selection and purchase. OnStart schedules
 * OnRoundStarts, which copies the matching shop into MyRole, calls PrepareShop and selects the
 * first offer. An offer's index in MyRole.Items is its id everywhere, in the tiles, in Select and
 * in CurrentItemID. A purchase asks the offer's RoleItemBase whether it is possible, lets it do
 * the effect, then charges the credits and redraws through Refresh.
 */
#include "game/session/modes/RoleShop.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRules.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/weapons/InventoryMilitary.h"

namespace vantrel {

// Role items ---------------------------------------------------------------------------------------

void RoleItemBase::Describe(Type<RoleItemBase>& type) {
    type.Field("OneBuy", &RoleItemBase::OneBuy);
}

void Role_AddItem::Describe(Type<Role_AddItem>& type) {
    type.Base<RoleItemBase>();
    type.Field("Inventory", &Role_AddItem::Inventory).Required();
    type.Field("ItemData", &Role_AddItem::ItemData);
}

bool Role_AddItem::CanBeBuyed() {
    InventoryMilitary* inventory = Inventory.Get();
    return inventory && inventory->HasEmptySlot(ItemData) && !inventory->HasItem(ItemData.Name);
}

bool Role_AddItem::OnBuyed() {
    InventoryMilitary* inventory = Inventory.Get();
    // The inventory is handed a copy, so ItemData stays as configured whatever AddItem does with
    // its argument. A false result stops the purchase before anything is charged.
    MilitaryItem item = ItemData;
    return inventory && inventory->AddItem(item);
}

void Role_AddRadar::Describe(Type<Role_AddRadar>& type) {
    type.Base<RoleItemBase>();
    type.Field("RadarActive", &Role_AddRadar::RadarActive).Required();
}

// CanBeBuyed is not overridden here, so only the credits and the AlreadyBuyed mark limit this
// offer. That mark is set only if OneBuy is on, and OneBuy is off by default.
bool Role_AddRadar::OnBuyed() {
    if (SceneObject* radar = RadarActive.Get()) radar->SetActive(true);
    return true;
}

void Role_Armor::Describe(Type<Role_Armor>& type) {
    type.Base<RoleItemBase>();
    type.Field("Health", &Role_Armor::Health).Required();
    type.Field("DamagePersent", &Role_Armor::DamagePersent);
}

bool Role_Armor::OnBuyed() {
    if (PlayerHealth* health = Health.Get()) {
        health->UpdateDamagePersent(DamagePersent);
        health->RegisterBodyData("Armor");
    }
    return true;
}

void Role_Hide::Describe(Type<Role_Hide>& type) {
    type.Base<RoleItemBase>();
    type.Field("Rules", &Role_Hide::Rules).Required();
}

bool Role_Hide::OnBuyed() {
    if (PlayerRules* rules = Rules.Get()) rules->UpdateShowPlayerInfo(false);
    return true;
}

void Role_Mute::Describe(Type<Role_Mute>& type) {
    type.Base<RoleItemBase>();
}

bool Role_Mute::OnBuyed() {
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat()) chat->MuteCommuticate();
    return true;
}

// Records ------------------------------------------------------------------------------------------

bool RoleItems::CanBeBuyed() const {
    // An offer without an ItemActive can never be bought. BuySelectedItem relies on this when it
    // uses ItemActive without a null check of its own.
    RoleItemBase* item = ItemActive.Get();
    return item && item->CanBeBuyed();
}

const std::vector<RecordMember<RoleItems>>& RoleItems::Members() {
    // AlreadyBuyed is left out of the table: it is not part of an offer's description but is set
    // by a purchase.
    static const std::vector<RecordMember<RoleItems>> members = {
        Member("Price", &RoleItems::Price),
        Member("Name", &RoleItems::Name),
        Member("Description", &RoleItems::Description),
        Member("Icon", &RoleItems::Icon),
        Member("ItemActive", &RoleItems::ItemActive),
    };
    return members;
}

const std::vector<RecordMember<RoleShop>>& RoleShop::Members() {
    static const std::vector<RecordMember<RoleShop>> members = {
        Member("RoleName", &RoleShop::RoleName),
        Member("Items", &RoleShop::Items),
        Member("AddItems", &RoleShop::AddItems),
    };
    return members;
}

const std::vector<RecordMember<InGameShopCurrentItem>>& InGameShopCurrentItem::Members() {
    // CurrentItemID is left out in the same way, since Select sets it while the shop is in use.
    static const std::vector<RecordMember<InGameShopCurrentItem>> members = {
        Member("Icon", &InGameShopCurrentItem::Icon),
        Member("Price", &InGameShopCurrentItem::Price),
        Member("CurrentCredits", &InGameShopCurrentItem::CurrentCredits),
        Member("ItemName", &InGameShopCurrentItem::ItemName),
        Member("Description", &InGameShopCurrentItem::Description),
        Member("Normal", &InGameShopCurrentItem::Normal),
        Member("NoMoney", &InGameShopCurrentItem::NoMoney),
        Member("AlreadyBuyed", &InGameShopCurrentItem::AlreadyBuyed),
        Member("Background", &InGameShopCurrentItem::Background),
        Member("Parent", &InGameShopCurrentItem::Parent),
        Member("ReadyItem", &InGameShopCurrentItem::ReadyItem),
    };
    return members;
}

// Tile ---------------------------------------------------------------------------------------------

void InGameShopItem::Describe(Type<InGameShopItem>& type) {
    type.Field("ItemImage", &InGameShopItem::ItemImage);
    type.Field("OverdrawColor", &InGameShopItem::OverdrawColor);
    type.Field("Normal", &InGameShopItem::Normal);
    type.Field("NoMoney", &InGameShopItem::NoMoney);
    type.Field("AlreadyBuyed", &InGameShopItem::AlreadyBuyed);
    type.State("myID", &InGameShopItem::myID);
    type.Action("SetThisItem", &InGameShopItem::SetThisItem);
}

void InGameShopItem::SetItemData(const RoleItems& item, int32_t id) {
    if (Panel* image = ItemImage.Get())
        image->SetTexture(item.Icon.empty() ? nullptr : Texture::Load(item.Icon));
    // The id has to be set before UpdateMe, which finds the offer through it. Shop must be set by
    // then as well, or the tile keeps its old colour.
    myID = id;
    UpdateMe();
}

void InGameShopItem::UpdateMe() {
    InGameShopBase* shop = Shop.Get();
    RoleItems* item = shop ? shop->Offer(myID) : nullptr;
    Panel* overdraw = OverdrawColor.Get();
    if (!item || !overdraw) return;
    // The price is tested first, so an offer that is both bought and too dear gets the NoMoney
    // colour. With 1 credit, a price of 1 still passes and a price of 2 does not.
    if (shop->Credits() < item->Price)
        overdraw->SetColor(NoMoney);
    else if (item->AlreadyBuyed || !item->CanBeBuyed())
        overdraw->SetColor(AlreadyBuyed);
    else
        overdraw->SetColor(Normal);
}

void InGameShopItem::SetThisItem() {
    if (InGameShopBase* shop = Shop.Get()) shop->Select(myID);
}

// Shop ---------------------------------------------------------------------------------------------

void InGameShopBase::Describe(Type<InGameShopBase>& type) {
    type.Field("Roles", &InGameShopBase::Roles);
    type.Field("ShopKey", &InGameShopBase::ShopKey);
    type.Field("CurrentItemData", &InGameShopBase::CurrentItemData);
    type.Field("BuyButton", &InGameShopBase::BuyButton);
    type.Field("Inventory", &InGameShopBase::Inventory).Required();
    type.State("CreditsReal", &InGameShopBase::CreditsReal);
    type.State("ActiveForMyRole", &InGameShopBase::ActiveForMyRole);
    type.Action("BuySelectedItem", &InGameShopBase::BuySelectedItem);
    type.Action("Select", &InGameShopBase::Select);
}

// Ownership is read from the view above the inventory's object, not above the shop's own. Without
// an inventory or a view the answer is false, and OnStart then schedules nothing.
bool InGameShopBase::Mine() const {
    const InventoryMilitary* inventory = Inventory.Get();
    const VantrelSyncView* view =
        inventory ? inventory->Owner().GetComponentInParent<VantrelSyncView>() : nullptr;
    return view && const_cast<VantrelSyncView*>(view)->IsMine();
}

void InGameShopBase::OnStart() {
    if (SceneObject* key = ShopKey.Get()) key->SetActive(false);
    if (Mine()) CallAfter(1, &InGameShopBase::OnRoundStarts);
}

void InGameShopBase::OnDestroy() {
    // Drops a start that is still pending, so that it does not run on a destroyed component.
    CancelCall(&InGameShopBase::OnRoundStarts);
}

// The pointer leads into MyRole.Items and is valid only until that list is replaced or resized, so
// ids are stored instead of pointers.
RoleItems* InGameShopBase::Offer(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(MyRole.Items.size())) return nullptr;
    return &MyRole.Items[static_cast<std::size_t>(id)];
}

void InGameShopBase::OnRoundStarts() {
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    if (!me) return;
    const std::string role = me->Role().Name;
    const RoleShop* found = nullptr;
    for (const RoleShop& shop : Roles)
        if (shop.RoleName == role) {
            // The first shop with the role's name wins; later ones with the same name are ignored.
            found = &shop;
            break;
        }
    if (SceneObject* key = ShopKey.Get()) key->SetActive(found != nullptr);
    if (!found) return;
    for (MilitaryItem item : found->AddItems) {
        Log::Error("AddITEM");
        if (InventoryMilitary* inventory = Inventory.Get()) inventory->AddItem(item);
    }
    // SetCredits ignores its calls until this is set, so a player whose role has no shop keeps the
    // starting CreditsReal.
    ActiveForMyRole = true;
    // A copy, so that AlreadyBuyed marks land in MyRole and the configured Roles stay unchanged.
    MyRole = *found;
    PrepareShop();
    // With no offers, Offer(0) gives null and the detail view is left as it is.
    Select(0);
}

// Tiles are added to ItemsReady and earlier ones are not removed, so this expects to run once for
// a shop.
void InGameShopBase::PrepareShop() {
    SceneObject* tile = CurrentItemData.ReadyItem.Get();
    if (!tile) return;
    for (std::size_t id = 0; id < MyRole.Items.size(); ++id) {
        SceneObject& made = Runtime::Get().Instantiate(*tile, CurrentItemData.Parent.Get());
        made.SetActive(true);
        InGameShopItem* item = made.GetComponent<InGameShopItem>();
        if (!item) continue;
        // Shop comes before SetItemData, because the tile's first colouring already asks the shop
        // for its credits and offer.
        item->Shop = this;
        item->SetItemData(MyRole.Items[id], static_cast<int32_t>(id));
        ItemsReady.push_back(item);
    }
}

void InGameShopBase::Select(int32_t id) {
    RoleItems* item = Offer(id);
    // An id outside the list keeps the previous selection and its whole view.
    if (!item) return;
    CurrentItemData.CurrentItemID = id;
    // Only the credits and the bought mark decide the button and the background here. Whether the
    // item itself can be taken, such as a free inventory slot, is tested in BuySelectedItem.
    const bool refused = Credits() < item->Price || item->AlreadyBuyed;
    if (SceneObject* buy = BuyButton.Get()) buy->SetActive(!refused);
    if (Panel* background = CurrentItemData.Background.Get())
        background->SetColor(!refused             ? CurrentItemData.Normal
                             : item->AlreadyBuyed ? CurrentItemData.AlreadyBuyed
                                                  : CurrentItemData.NoMoney);
    if (Label* name = CurrentItemData.ItemName.Get()) name->SetText(item->Name ? item->Name->LastText() : "");
    if (Label* text = CurrentItemData.Description.Get())
        text->SetText(item->Description ? item->Description->LastText() : "");
    if (Label* credits = CurrentItemData.CurrentCredits.Get()) credits->SetText(ToText(Credits()));
    // Price is a uint8_t, commonly an alias of a character type, so the cast makes sure that
    // ToText gets a number.
    if (Label* price = CurrentItemData.Price.Get()) price->SetText(ToText(static_cast<int32_t>(item->Price)));
    if (Panel* icon = CurrentItemData.Icon.Get())
        icon->SetTexture(item->Icon.empty() ? nullptr : Texture::Load(item->Icon));
}

void InGameShopBase::BuySelectedItem() {
    RoleItems* item = Offer(CurrentItemData.CurrentItemID);
    // A bought one-time offer is refused here too, not only by the hidden buy button.
    if (!item || item->AlreadyBuyed || Credits() < item->Price || !item->CanBeBuyed()) return;
    // The effect comes before the mark and the charge, so a purchase that fails here costs nothing
    // and can be tried again. With 2 credits and a price of 1, success leaves 1.
    if (!item->ItemActive->OnBuyed()) return;
    // Marked before SetCredits, since that may redraw at once and both the tiles and the detail
    // view read the mark.
    if (item->ItemActive->OneBuy) item->AlreadyBuyed = true;
    SetCredits(Credits() - item->Price);
    // The tiles and the detail view follow every purchase, even one that left the credits as they were.
    Refresh();
}

void InGameShopBase::SetCredits(int32_t value) {
    if (!ActiveForMyRole) return;
    CreditsReal = value;
    // Skips the redraw when the value equals the one recorded by the last Refresh: going from 2 to
    // 1 redraws, and setting 1 again does not.
    if (value != lastCredits) Refresh();
}

void InGameShopBase::Refresh() {
    for (const Ref<InGameShopItem>& tile : ItemsReady)
        if (InGameShopItem* t = tile.Get()) t->UpdateMe();
    lastCredits = CreditsReal;
    // Selecting the same id again brings the buy button, the background and the credits text in
    // line with the new state.
    Select(CurrentItemData.CurrentItemID);
}

}  // namespace vantrel
