/*
 * Shows and hides the panels for whatever the player is looking at, and carries out the action
 * they offer. The button, heal station and vehicle panels subscribe to the inventory's
 * OnItemSelectChanged when they awake; each handler tests the item's Token, then its MyType, and
 * remembers what a later press needs. The murder panel overrides the handler of its base class
 * instead. The corpse panel takes its hits from a PhysicsCaster and decides again in each late
 * update whether to stay up. Subscriptions are removed in OnDestroy.
 */
#include "game/hud/UsePanels.h"

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "engine/input/Key.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/Translator.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"
#include "game/world/VehicleControllerBase.h"

namespace vantrel {

namespace {

// The panels share no base that declares OnHitedUpdate, so a template binds each class's own
// method of that name. LinkFromBody has to run first, because the subscription is made on whatever
// the reference holds afterwards. With no inventory nothing is subscribed, and the panel stays as
// OnAwake leaves it.
template <class P>
void Listen(P* panel, Ref<InventoryBase>& inventory) {
    LinkFromBody(inventory, *panel);
    if (InventoryBase* source = inventory.Get()) source->OnItemSelectChanged.Add(panel, &P::OnHitedUpdate);
}

// Removes the same panel and method pair that Listen added, so the reference must still name the
// inventory that was subscribed to. An empty reference is skipped.
template <class P>
void StopListening(P* panel, Ref<InventoryBase>& inventory) {
    if (InventoryBase* source = inventory.Get()) source->OnItemSelectChanged.Remove(panel, &P::OnHitedUpdate);
}

}  // namespace

// Use button ----------------------------------------------------------------------------------------------

void ShowHitedButton::Describe(Type<ShowHitedButton>& type) {
    // The looked-at item, button, is not described, because OnHitedUpdate fills it while the game
    // runs.
    type.Field("Inventory", &ShowHitedButton::Inventory);
    type.Field("Button", &ShowHitedButton::Button).Required();
    type.State("HasButton", &ShowHitedButton::HasButton);
    type.Action("ClickButton", &ShowHitedButton::ClickButton);
}

ShowHitedButton::~ShowHitedButton() = default;

void ShowHitedButton::OnAwake() {
    Listen(this, Inventory);
    // The handler runs only when the selection changes, so the button is hidden here to start from
    // a known state.
    SetShown(Button.Get(), false);
}

void ShowHitedButton::OnDestroy() {
    StopListening(this, Inventory);
}

void ShowHitedButton::Show(bool shown) {
    SetShown(Button.Get(), shown);
}

// There are three outcomes. A "Button" item of type InvokeMe is stored and shown, a "Button" item
// of another type returns early and leaves the panel as it was, and anything else, including a
// null item, hides it.
void ShowHitedButton::OnHitedUpdate(bool has, ItemDataBase* item) {
    if (has && item && item->Token == "Button") {
        if (item->MyType != ItemDataType::InvokeMe) return;
        button = item;
        HasButton = true;
        return Show(true);
    }
    // The button reference keeps its old value here; HasButton is what stops a press from reaching
    // it.
    HasButton = false;
    Show(false);
}

// Both the flag and the reference are tested, because the reference may be empty while the flag is
// still set. In that case the press only clears the flag and hides the button.
void ShowHitedButton::ClickButton() {
    if (HasButton && button) {
        // The sandbox button takes the press as its down and up.
        button->InvokeMeDown();
        return;
    }
    HasButton = false;
    Show(false);
}

// Heal station ---------------------------------------------------------------------------------------------

void ShowHitedHealstationInfo::Describe(Type<ShowHitedHealstationInfo>& type) {
    type.Field("Inventory", &ShowHitedHealstationInfo::Inventory);
    type.Field("Info", &ShowHitedHealstationInfo::Info);
    type.Field("HealButton", &ShowHitedHealstationInfo::HealButton).Required();
    type.State("Active", &ShowHitedHealstationInfo::Active);
}

ShowHitedHealstationInfo::~ShowHitedHealstationInfo() = default;

void ShowHitedHealstationInfo::OnAwake() {
    Listen(this, Inventory);
    SetShown(HealButton.Get(), false);
}

void ShowHitedHealstationInfo::OnDestroy() {
    StopListening(this, Inventory);
}

std::string ShowHitedHealstationInfo::ChargeText(float percent) {
    return ToText(percent) + "%";
}

void ShowHitedHealstationInfo::OnHitedUpdate(bool has, ItemDataBase* item) {
    const bool station = has && item && item->Token == "Healstation";
    // Active starts false and OnAwake hides the button, so the two agree from the start and
    // SetShown is needed only when the answer changes.
    if (station != Active) SetShown(HealButton.Get(), station);
    Active = station;
    Label* info = Info.Get();
    if (!station) {
        if (info) info->SetText("");
        return;
    }
    // The button is already up at this point. For an item of another type only the charge text is
    // skipped, and the label keeps what it had.
    if (item->MyType != ItemDataType::InvokeMe || !info) return;
    // The station's charge is a described field of whichever class the station is.
    if (const FieldInfo* charge = item->GetType().FindField("HealthPersent")) {
        // The last argument turns parse exceptions off: bad text gives a discarded value, which
        // is_number rejects. A charge written as 37.5 reaches the label as "37.5%", while a quoted
        // "37.5" is a string and is ignored.
        const auto value = nlohmann::json::parse(charge->toJson(item), nullptr, false);
        if (value.is_number()) info->SetText(ChargeText(value.get<float>()));
    }
}

// Vehicle ----------------------------------------------------------------------------------------------

void ShowHitedVehicle::Describe(Type<ShowHitedVehicle>& type) {
    type.Field("Inventory", &ShowHitedVehicle::Inventory);
    type.Field("mobile", &ShowHitedVehicle::mobile);
    type.Field("EnterButton", &ShowHitedVehicle::EnterButton).Required();
    type.State("HasVehicle", &ShowHitedVehicle::HasVehicle);
    type.Action("Enter", &ShowHitedVehicle::Enter);
}

ShowHitedVehicle::~ShowHitedVehicle() = default;

void ShowHitedVehicle::OnAwake() {
    Listen(this, Inventory);
    // The vehicle panel also needs the player's input, which OnUpdate polls for the N key.
    LinkFromBody(mobile, *this);
    SetShown(EnterButton.Get(), false);
}

void ShowHitedVehicle::OnDestroy() {
    StopListening(this, Inventory);
}

void ShowHitedVehicle::Show(bool shown) {
    SetShown(EnterButton.Get(), shown);
}

void ShowHitedVehicle::OnHitedUpdate(bool has, ItemDataBase* item) {
    if (has && item && item->Token == "Vehicle") {
        if (item->MyType != ItemDataType::InvokeMe) return;
        // The cast gives null for a "Vehicle" item that is not a ToVehicleScript. Then seat is
        // null too, HasVehicle becomes false and the panel is hidden, just as when CanEnterToCar
        // refuses.
        vehicle = dynamic_cast<ToVehicleScript*>(item);
        VehicleControllerBase* seat = vehicle ? vehicle->Vehicle.Get() : nullptr;
        HasVehicle = seat && seat->CanEnterToCar();
        return Show(HasVehicle);
    }
    HasVehicle = false;
    Show(false);
}

// Reached from the panel's button and from N in OnUpdate. The references are read again because
// time passes between the look and the press, and a seat that has already changed this frame
// ignores the press.
void ShowHitedVehicle::Enter() {
    ToVehicleScript* item = vehicle.Get();
    VehicleControllerBase* seat = item ? item->Vehicle.Get() : nullptr;
    if (!HasVehicle || !seat || seat->SeatChangedThisFrame()) return;
    VantrelSyncView* view = item->View();
    // Only a vehicle whose view belongs to this player is entered. Without a view the vehicle
    // counts as someone else's and the notice gets player 0.
    if (view && view->IsMine()) {
        seat->EnterToCar();
        // Cleared at once, so a further N does nothing until OnHitedUpdate finds an enterable
        // vehicle again.
        HasVehicle = false;
        Show(false);
    } else {
        // Another player's vehicle: the sandbox's notice that it belongs to its owner.
        if (Sandbox_Message* notice = Sandbox_Message::Instance.Get())
            notice->ShowEditNotAllowedMessage(view ? view->PlayerID() : 0);
    }
}

void ShowHitedVehicle::OnUpdate() {
    Mobile* input = mobile.Get();
    if (HasVehicle && vehicle && input && input->GetKeyDown(Key::N)) Enter();
}

// Murder weapon and clue panel ---------------------------------------------------------------------------

void ShowHitedObjectMurder::Describe(Type<ShowHitedObjectMurder>& type) {
    // Name, Icon, All and lastActive are inherited, so only the two clue fields are added here.
    type.Base<ShowHitedObject>();
    type.Field("ClueName", &ShowHitedObjectMurder::ClueName);
    type.Field("ClueIcon", &ShowHitedObjectMurder::ClueIcon);
}

void ShowHitedObjectMurder::OnHitedUpdate(bool has, ItemDataBase* item) {
    const bool weapon = has && item && item->Token == "Weapon";
    const bool clue = has && item && item->Token == "Clue";
    // A null item or any other token ends here, so below this line item is not null and exactly
    // one of the two flags is true.
    if (!weapon && !clue) return HideWeaponButton();
    if (weapon) {
        if (item->MyType != ItemDataType::MilitaryItem) return;
        return ShowWeapon(item);
    }
    if (item->MyType != ItemDataType::InvokeMe) return;
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    const RoleInfo* role = me ? me->getMyRole() : nullptr;
    // Team 0 is the innocent team. A player of another team, or one without a role yet, gets no
    // hint that the object is a clue.
    if (!role || role->UniqueTeamID != 0) return HideWeaponButton();
    if (Label* name = Name.Get()) name->SetText(ClueName ? ClueName->LastText() : std::string());
    if (Panel* icon = Icon.Get()) icon->SetTexture(ClueIcon.empty() ? nullptr : Texture::Load(ClueIcon));
    SetShown(All.Get(), true);
    // The clue branch does not go through ShowWeapon, so it records by hand that the panel is up.
    lastActive = true;
}

// Corpse --------------------------------------------------------------------------------------------------

void ShowHitedDeadPlayer::Describe(Type<ShowHitedDeadPlayer>& type) {
    type.Field("Caster", &ShowHitedDeadPlayer::Caster);
    type.Field("Name", &ShowHitedDeadPlayer::Name);
    type.Field("All", &ShowHitedDeadPlayer::All).Required();
    type.Field("UnknownName", &ShowHitedDeadPlayer::UnknownName);
    type.Field("UnknownColor", &ShowHitedDeadPlayer::UnknownColor);
    type.Field("NormalColor", &ShowHitedDeadPlayer::NormalColor);
    type.Field("NeedIndifiedBody", &ShowHitedDeadPlayer::NeedIndifiedBody);
    type.State("has", &ShowHitedDeadPlayer::has);
    type.Action("Disable", &ShowHitedDeadPlayer::Disable);
}

ShowHitedDeadPlayer::~ShowHitedDeadPlayer() = default;

void ShowHitedDeadPlayer::OnStart() {
    LinkFromBody(Caster, *this);
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraCenterHited.Add(this, &ShowHitedDeadPlayer::Hited);
    // Show acts only on a change, and Active starts false. Setting it to true first makes Disable
    // really hide an object that the scene left visible.
    Active = true;
    Disable();
}

void ShowHitedDeadPlayer::OnDestroy() {
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraCenterHited.Remove(this, &ShowHitedDeadPlayer::Hited);
}

void ShowHitedDeadPlayer::Show(bool shown) {
    if (shown != Active) SetShown(All.Get(), shown);
    Active = shown;
}

void ShowHitedDeadPlayer::Disable() {
    Show(false);
}

// With NeedIndifiedBody on, an unidentified corpse gets UnknownColor and the translated unknown
// name, or empty text without a translator. With it off, the real name is given whether or not the
// body is identified. The colour is written on both paths.
std::string ShowHitedDeadPlayer::SetBodyInfo(const std::string& playerName, bool identified,
                                             Color& textColor) {
    if (!identified && NeedIndifiedBody) {
        textColor = UnknownColor;
        return UnknownName ? UnknownName->LastText() : std::string();
    }
    textColor = NormalColor;
    return playerName;
}

// Follows the link component on the object to the corpse's record. The two outputs are written
// only when the result is true.
bool ShowHitedDeadPlayer::ReadCorpse(SceneObject& object, std::string& playerName, bool& identified) {
    const ToDeadPlayerDNA* link = object.GetComponent<ToDeadPlayerDNA>();
    const DeadPlayer_Info* corpse = link ? link->DNA.Get() : nullptr;
    if (!corpse) return false;
    playerName = corpse->ThisPlayerName;
    identified = corpse->Body_Identified;
    return true;
}

void ShowHitedDeadPlayer::Hited(const PhysicsHit& hit, Transform*) {
    // Set for every hit, corpse or not, because OnLateUpdate falls back on it when there is no
    // caster.
    hitThisFrame = true;
    SceneObject* object = hit.gameObject ? hit.gameObject : (hit.collider ? &hit.collider->Owner() : nullptr);
    std::string playerName;
    bool identified = false;
    // The tag is read from the collider's owner, while the record is read from the hit's own
    // object when it has one. The collider is tested first since the rest of the expression
    // dereferences it.
    has = hit.collider && hit.collider->Owner().CompareTag("DeadPlayer") && object &&
          ReadCorpse(*object, playerName, identified);
    if (!has) return Show(false);
    Color color;
    const std::string text = SetBodyInfo(playerName, identified, color);
    if (Label* name = Name.Get()) {
        name->SetLiteral(true);  // a player's name is drawn as written
        name->SetText(text);
        name->SetColor(color);
    }
    Show(true);
}

void ShowHitedDeadPlayer::OnLateUpdate() {
    // A frame in which the centre ray hit nothing hides the panel, rather than keeping a stale name.
    const PhysicsCaster* caster = Caster.Get();
    if (caster ? !caster->hitedCenter : !hitThisFrame) Show(false);
    // Cleared for the next frame. Without a caster, a hit therefore keeps the panel up for one
    // late update, and the next one hides it unless Hited has run again.
    hitThisFrame = false;
}

}  // namespace vantrel
