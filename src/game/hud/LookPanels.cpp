/*
 * Drives two panels that describe what the centre of the screen points at, both by reacting to
 * events and not by searching the scene. ShowHitedObject listens to the inventory's selection
 * event and resolves the item to a weapon's name and icon. ShowHitedPlayer listens to the caster's
 * centre hit and shows either a player or a bomb timer, then checks in late update whether the hit
 * still holds. Both remember the last visibility in lastActive, which starts true so that the
 * first hide really reaches the scene object.
 */
#include "game/hud/LookPanels.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Translator.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/player/GameHelper.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRules.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/BombController.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void ShowHitedObject::Describe(Type<ShowHitedObject>& type) {
    type.Field("Inventory", &ShowHitedObject::Inventory);
    type.Field("WeaponController", &ShowHitedObject::WeaponController);
    type.Field("All", &ShowHitedObject::All).Required();
    type.Field("Name", &ShowHitedObject::Name);
    type.Field("Icon", &ShowHitedObject::Icon);
}

ShowHitedObject::~ShowHitedObject() = default;

void ShowHitedObject::OnAwake() {
    LinkFromBody(Inventory, *this);
    LinkFromBody(WeaponController, *this);
    if (InventoryBase* inventory = Inventory.Get())
        inventory->OnItemSelectChanged.Add(this, &ShowHitedObject::Looked);
    // Runs after linking so the panel starts hidden, whatever state the scene object was in.
    HideWeaponButton();
}

void ShowHitedObject::Looked(bool has, ItemDataBase* item) {
    if (Enabled()) OnHitedUpdate(has, item);
}

void ShowHitedObject::OnDestroy() {
    if (InventoryBase* inventory = Inventory.Get())
        inventory->OnItemSelectChanged.Remove(this, &ShowHitedObject::Looked);
}

void ShowHitedObject::HideWeaponButton() {
    if (lastActive) SetShown(All.Get(), false);
    lastActive = false;
}

// Follows the item to its weapon record: cast to ItemDataWeapon, then a lookup by
// OverrideItem.Name in the controller. If the cast, the controller or the lookup fails, the panel
// is hidden, so a previous weapon's name and icon do not stay on screen.
void ShowHitedObject::ShowWeapon(ItemDataBase* item) {
    auto* weapon = dynamic_cast<ItemDataWeapon*>(item);
    // The type needs its full qualification because the member of the same name hides it inside
    // this class.
    const ::vantrel::WeaponController* controller = WeaponController.Get();
    const WeaponInfo* info =
        weapon && controller ? controller->FindWeapon(weapon->OverrideItem.Name) : nullptr;
    if (!info) return HideWeaponButton();
    if (Label* name = Name.Get()) name->SetText(info->ShowName);
    if (Panel* icon = Icon.Get()) icon->SetTexture(Texture::Load(info->Icon));
    SetShown(All.Get(), true);
    lastActive = true;
}

void ShowHitedObject::OnHitedUpdate(bool has, ItemDataBase* item) {
    if (!has || !item || item->Token != "Weapon") return HideWeaponButton();
    if (item->MyType != ItemDataType::MilitaryItem) return;
    ShowWeapon(item);
}

// The role is read again on every look event, so a player who turns into a zombie loses the panel
// at the next event without any extra notification. With no local player or no role the base
// behaviour applies.
void ShowHitedObject_ZombieMode::OnHitedUpdate(bool has, ItemDataBase* item) {
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    const RoleInfo* role = me ? me->getMyRole() : nullptr;
    if (role && role->Name == "Zombie") return HideWeaponButton();
    ShowHitedObject::OnHitedUpdate(has, item);
}

void ShowHitedPlayer::Describe(Type<ShowHitedPlayer>& type) {
    type.Field("Caster", &ShowHitedPlayer::Caster);
    type.Field("All", &ShowHitedPlayer::All).Required();
    type.Field("Name", &ShowHitedPlayer::Name);
    type.Field("Health", &ShowHitedPlayer::Health);
    type.Field("BombUnplant", &ShowHitedPlayer::BombUnplant);
    type.Action("Disable", &ShowHitedPlayer::Disable);
}

ShowHitedPlayer::~ShowHitedPlayer() = default;

void ShowHitedPlayer::OnStart() {
    LinkFromBody(Caster, *this);
    if (PhysicsCaster* caster = Caster.Get()) caster->OnCameraCenterHited.Add(this, &ShowHitedPlayer::Hited);
    Disable();
}

void ShowHitedPlayer::OnDestroy() {
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraCenterHited.Remove(this, &ShowHitedPlayer::Hited);
}

// The scene object is touched only when the state changes, since hits can arrive frame after
// frame. Changing the visibility of All elsewhere would leave lastActive out of step, and the next
// call could then be skipped.
void ShowHitedPlayer::Show(bool shown) {
    if (shown != lastActive) SetShown(All.Get(), shown);
    lastActive = shown;
}

void ShowHitedPlayer::Disable() {
    Show(false);
}

// Sorts a hit into three cases: a player whose rules allow showing information, a bomb, or
// anything else, which hides the panel. The player case needs health, rules and session record
// together; if one is missing, the hit falls through to the bomb test.
void ShowHitedPlayer::Hited(const PhysicsHit& hit, Transform*) {
    hitThisFrame = true;
    // The hit's own object is preferred, with the collider's owner as the fallback when it is not
    // set.
    SceneObject* object = hit.gameObject ? hit.gameObject : (hit.collider ? &hit.collider->Owner() : nullptr);
    PlayerHealth* health = object ? object->GetComponent<PlayerHealth>() : nullptr;
    const PlayerRules* rules = health ? health->MyRules.Get() : nullptr;
    PlayerOnServer_Main* target = health ? health->MyPlayer() : nullptr;
    if (health && rules && rules->ShowPlayerInfo && target) {
        if (Label* name = Name.Get()) {
            // The name is text chosen by the player, so literal mode keeps tags in it from being
            // interpreted.
            name->SetLiteral(true);
            name->SetText(target->Name());
            PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
            const Gamemode_Main* mode = Gamemode_Main::Current();
            // The first team's colour serves as the neutral one handed to GetSafeRoleColor, and
            // white replaces it when there is no mode or its team list is empty.
            const Color neutral = mode && !mode->Teams.empty() ? mode->Teams[0].color : Color::White();
            name->SetColor(
                GameHelper::GetSafeRoleColor(me ? &me->Role() : nullptr, &target->Role(), neutral));
        }
        // Rounding up keeps a barely living player from reading as 0: a health of 0.3 shows 1, and
        // 99.2 shows 100.
        if (Label* text = Health.Get()) text->SetText(std::to_string(int(std::ceil(health->GetHealth()))));
        return Show(true);
    }
    // The tag is tested on the collider's own object, while the controller may sit on that object
    // or higher up. The labels are then reused, with the timer in place of the name and the defuse
    // text in place of the health.
    if (hit.collider && hit.collider->Owner().CompareTag("Bomb"))
        if (const BombController* charge = hit.collider->Owner().GetComponentInParent<BombController>()) {
            if (Label* name = Name.Get()) {
                name->SetText(MonoExtensions::getTime(charge->Timer));
                name->SetColor(Color::White());
            }
            if (Label* text = Health.Get()) {
                Translator* defuse = BombUnplant.Get();
                text->SetText(defuse ? defuse->LastText() : std::string());
            }
            return Show(true);
        }
    Show(false);
}

void ShowHitedPlayer::OnLateUpdate() {
    // A frame in which the centre ray hit nothing hides the panel, rather than keeping stale values.
    const PhysicsCaster* caster = Caster.Get();
    // A linked caster's own hitedCenter decides. Without a caster the flag set by Hited stands in
    // for it, and it is cleared below so that it covers only hits since the previous late update.
    if (caster ? !caster->hitedCenter : !hitThisFrame) Show(false);
    hitThisFrame = false;
}

}  // namespace vantrel
