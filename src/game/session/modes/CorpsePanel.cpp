/*
 * Lets a player examine a corpse in a tabbed panel and shows the name of whoever is under the
 * crosshair. A click that hits a corpse close by is resolved through its ToDeadPlayerDNA link to
 * the DeadPlayer_Info, from which each tab prepares its picture, label and ShowText once, before
 * the panel opens. Tabs that do not apply to this corpse hide themselves, and choosing a tab moves
 * the highlight and copies its ShowText to the panel's shared label. The aim displays work apart
 * from the panel, on the caster's hits at the screen centre.
 */
#include "game/session/modes/CorpsePanel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Translator.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRules.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/session/modes/PlayerOnServer_Murder.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

namespace {
void ShowObject(SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
const DeadPlayer_Info* CorpseOf(Transform* tr) {
    // Null when the object has no link or the link's DNA reference is empty; callers take both as
    // not a corpse.
    const ToDeadPlayerDNA* link = tr ? tr->Owner().GetComponent<ToDeadPlayerDNA>() : nullptr;
    return link ? link->DNA.Get() : nullptr;
}
}  // namespace

// Tabs ---------------------------------------------------------------------------------------------

void UI_DeadPlayerHelper::Describe(Type<UI_DeadPlayerHelper>& type) {
    type.Field("UI_DeadPlayerInfo", &UI_DeadPlayerHelper::UI_DeadPlayerInfo);
    type.Field("Number", &UI_DeadPlayerHelper::Number);
    type.Field("All", &UI_DeadPlayerHelper::All);
    type.Field("Select", &UI_DeadPlayerHelper::Select);
    type.State("lastActive", &UI_DeadPlayerHelper::lastActive);
    type.State("ShowText", &UI_DeadPlayerHelper::ShowText);
    type.Action("SelectThis", &UI_DeadPlayerHelper::SelectThis);
}

void UI_DeadPlayerHelper::OnAwake() {
    // The object and lastActive are brought to the same state here, because Selection touches the
    // object only when the two differ.
    ShowObject(All.Get(), true);
    lastActive = true;
}

void UI_DeadPlayerHelper::Prepare(PlayerOnServer_Main*, DeadPlayer_Info&) {}

void UI_DeadPlayerHelper::SelectThis() {
    // The leading :: is needed because this class has a member of the same name, which hides the
    // type.
    if (::vantrel::UI_DeadPlayerInfo* panel = UI_DeadPlayerInfo.Get()) panel->SelectThis(Number);
}

void UI_DeadPlayerHelper::Selection(bool Active, bool Selected) {
    if (Active != lastActive) {
        ShowObject(All.Get(), Active);
        lastActive = Active;
    }
    // A hidden tab keeps its highlight as it was; the next Selection that shows the tab sets it
    // anew.
    if (Active)
        if (Panel* highlight = Select.Get()) highlight->SetEnabled(Selected);
}

std::string UI_DeadPlayerHelper::Age(const DeadPlayer_Info& info) {
    // Counted from DNA_StartTime: with a start of 100 and the clock at 175, 75 seconds are
    // formatted.
    return MonoExtensions::getTime(Time::Now() - info.DNA_StartTime);
}

std::string UI_DeadPlayerHelper::Text(const Ref<Translator>& text) {
    return text ? text->LastText() : std::string();
}

void UI_DeadPlayer_Avatar::Describe(Type<UI_DeadPlayer_Avatar>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("Icon", &UI_DeadPlayer_Avatar::Icon);
}

void UI_DeadPlayer_Avatar::Prepare(PlayerOnServer_Main* player, DeadPlayer_Info&) {
    if (Panel* icon = Icon.Get(); icon && player) icon->SetTexture(player->Avatar());
    // The avatar tab has no text, so selecting it blanks the panel's shared label.
    ShowText.clear();
}

const std::vector<RecordMember<RoleToName>>& RoleToName::Members() {
    static const std::vector<RecordMember<RoleToName>> members = {
        Member("Role", &RoleToName::Role),
        Member("Text", &RoleToName::Text),
    };
    return members;
}

void UI_DeadPlayer_Role::Describe(Type<UI_DeadPlayer_Role>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("TextInfo", &UI_DeadPlayer_Role::TextInfo);
    type.Field("RoleBackground", &UI_DeadPlayer_Role::RoleBackground);
    type.Field("RoleList", &UI_DeadPlayer_Role::RoleList);
}

void UI_DeadPlayer_Role::Prepare(PlayerOnServer_Main* player, DeadPlayer_Info&) {
    const RoleInfo* role = player ? player->getMyRole() : nullptr;
    if (!role) return;
    const std::string name = role->RoleName ? role->RoleName->LastText() : role->Name;
    // The first character, whole even when it takes more than one byte.
    std::size_t first = name.empty() ? 0 : 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) ++first;
    // UTF-8 continuation bytes have the top bits 10, so the loop stops at 1 for a name starting
    // with M and at 2 for one starting with a two-byte letter such as Ж. An empty name gives an
    // empty label.
    if (Label* text = TextInfo.Get()) text->SetText(name.substr(0, first));
    if (Panel* background = RoleBackground.Get()) background->SetColor(role->color);
    // Matched on the role's internal Name, not on the translated one shown above, so the lookup
    // works in any language. The first matching entry wins.
    for (const RoleToName& entry : RoleList)
        if (entry.Role == role->Name) {
            ShowText = Text(entry.Text);
            break;
        }
}

void UI_DeadPlayer_DeadTime::Describe(Type<UI_DeadPlayer_DeadTime>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("TextInfo", &UI_DeadPlayer_DeadTime::TextInfo);
    type.Field("DeadTimeInfo", &UI_DeadPlayer_DeadTime::DeadTimeInfo);
}

void UI_DeadPlayer_DeadTime::Prepare(PlayerOnServer_Main*, DeadPlayer_Info& info) {
    // Formatted once, so the tab's label and the longer text cannot differ by a second.
    const std::string age = Age(info);
    if (Label* text = TextInfo.Get()) text->SetText(age);
    ShowText = Text(DeadTimeInfo) + " " + age;
}

void UI_DeadPlayer_Weapon::Describe(Type<UI_DeadPlayer_Weapon>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("Icon", &UI_DeadPlayer_Weapon::Icon);
    type.Field("Weapon_Fire", &UI_DeadPlayer_Weapon::Weapon_Fire);
    type.Field("WeaponInfo", &UI_DeadPlayer_Weapon::WeaponInfo);
    type.Field("WeaponFireInfo", &UI_DeadPlayer_Weapon::WeaponFireInfo);
    type.Field("WeaponController", &UI_DeadPlayer_Weapon::WeaponController);
}

void UI_DeadPlayer_Weapon::Prepare(PlayerOnServer_Main*, DeadPlayer_Info& info) {
    const AttackerInfo& trace = info.LastUser;
    // A body without a killing record, or killed by the world, has no weapon to show.
    if (trace.Weapon.empty() || trace.Weapon == "World") return Selection(false, false);
    Panel* icon = Icon.Get();
    Panel* fire = Weapon_Fire.Get();
    // Tested before the weapon lookup: a death by flamethrower shows the fire picture in place of
    // the weapon's icon, whichever weapon is recorded. Each branch switches the other picture off,
    // since the tab is reused from corpse to corpse.
    if (trace.Flamethrower) {
        ShowText = Text(WeaponFireInfo);
        if (icon) icon->SetEnabled(false);
        if (fire) fire->SetEnabled(true);
        return;
    }
    ShowText = Text(WeaponInfo);
    if (fire) fire->SetEnabled(false);
    if (!icon) return;
    icon->SetEnabled(true);
    // Both types are written with a leading :: because a member called WeaponController hides one
    // of them here and the other is spelt to match it.
    const ::vantrel::WeaponController* weapons = WeaponController.Get();
    const ::vantrel::WeaponInfo* weapon = weapons ? weapons->FindWeapon(trace.Weapon) : nullptr;
    // An unknown weapon or one without an icon path clears the texture; otherwise the icon of the
    // corpse examined before would remain.
    icon->SetTexture(weapon && !weapon->Icon.empty() ? Texture::Load(weapon->Icon) : nullptr);
}

void UI_DeadPlayer_DNA::Describe(Type<UI_DeadPlayer_DNA>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("TextInfo", &UI_DeadPlayer_DNA::TextInfo);
    type.Field("DNAInfo", &UI_DeadPlayer_DNA::DNAInfo);
}

void UI_DeadPlayer_DNA::Prepare(PlayerOnServer_Main*, DeadPlayer_Info& info) {
    // The remaining time is taken once, when the panel is filled. With DNA_DeadTime at 300, a look
    // at 280 shows 20 seconds, and a look at 301 gives -1, which hides the tab below.
    const float left = info.DNA_DeadTime - Time::Now();
    if (Label* text = TextInfo.Get()) text->SetText(MonoExtensions::getTime(left));
    ShowText = Text(DNAInfo);
    if (left < 0) Selection(false, false);
}

void UI_DeadPlayer_Armor::Describe(Type<UI_DeadPlayer_Armor>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("TextInfo", &UI_DeadPlayer_Armor::TextInfo);
    type.Field("ArmorInfo", &UI_DeadPlayer_Armor::ArmorInfo);
}

void UI_DeadPlayer_Armor::Prepare(PlayerOnServer_Main*, DeadPlayer_Info& info) {
    if (Label* text = TextInfo.Get()) text->SetText(Age(info));
    ShowText = Text(ArmorInfo);
    std::string found;
    // Only the result matters here; the matched text is received in found and dropped.
    const bool armour = info.BodyContains("Armor", found, false, true);
    ShowObject(All.Get(), armour);
    // The object was switched directly, so lastActive has to follow by hand. If it kept the old
    // value, the next Selection could see no change and leave the tab in the wrong state.
    lastActive = armour;
}

void UI_DeadPlayer_BombWire::Describe(Type<UI_DeadPlayer_BombWire>& type) {
    type.Base<UI_DeadPlayerHelper>();
    type.Field("TextInfo", &UI_DeadPlayer_BombWire::TextInfo);
    type.Field("TextInfoForWire", &UI_DeadPlayer_BombWire::TextInfoForWire);
}

void UI_DeadPlayer_BombWire::Prepare(PlayerOnServer_Main*, DeadPlayer_Info& info) {
    if (Label* text = TextInfo.Get()) text->SetText(Age(info));
    std::string token;
    const bool planted = info.BodyContains("PlantBomb", token, true, false);
    ShowObject(All.Get(), planted);
    lastActive = planted;
    // Cleared before the early return, so the wire text of an earlier corpse does not carry over.
    ShowText.clear();
    // The empty test also protects back(), which is undefined on an empty string.
    if (!planted || token.empty()) return;
    const char digit = token.back();
    // The wire number is the token's last character: a token ending in 2 picks the third text of
    // the list. A character that is not a digit gives -1, and that or a number past the list
    // leaves the text empty.
    const int wire = digit >= '0' && digit <= '9' ? digit - '0' : -1;
    if (wire >= 0 && wire < static_cast<int>(TextInfoForWire.size())) ShowText = Text(TextInfoForWire[wire]);
}

// Panel --------------------------------------------------------------------------------------------

void UI_DeadPlayerInfo::Describe(Type<UI_DeadPlayerInfo>& type) {
    type.Field("All", &UI_DeadPlayerInfo::All).Required();
    type.Field("VView", &UI_DeadPlayerInfo::VView);
    type.Field("Caster", &UI_DeadPlayerInfo::Caster);
    type.Field("UI_List_Pool", &UI_DeadPlayerInfo::UI_List_Pool);
    type.Field("ShowText", &UI_DeadPlayerInfo::ShowText);
    type.State("MenuActive", &UI_DeadPlayerInfo::MenuActive);
    type.State("CurrentSelect", &UI_DeadPlayerInfo::CurrentSelect);
    type.Action("Close", &UI_DeadPlayerInfo::Close);
}

void UI_DeadPlayerInfo::OnAwake() {
    ShowObject(All.Get(), false);
}

void UI_DeadPlayerInfo::OnStart() {
    VantrelSyncView* view = VView ? VView.Get() : Owner().GetComponentInParent<VantrelSyncView>();
    if (!view || !view->IsMine()) {
        // On other peers the panel is switched off and never subscribes, so only the body's owner
        // can open it.
        SetEnabled(false);
        return;
    }
    // A desktop taps with a click on the crosshair.
    if (PhysicsCaster* caster = Caster.Get()) caster->OnCameraClickHited.Add(this, &UI_DeadPlayerInfo::Hited);
}

void UI_DeadPlayerInfo::OnDestroy() {
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraClickHited.Remove(this, &UI_DeadPlayerInfo::Hited);
}

void UI_DeadPlayerInfo::Hited(const PhysicsHit& hit, Transform* tr) {
    // The hit must be closer than 2 units. While the panel is open further clicks are ignored, so
    // a click on one of its tabs cannot switch to another corpse behind it.
    if (hit.distance >= 2 || MenuActive || !hit.collider || !hit.collider->Owner().CompareTag("DeadPlayer"))
        return;
    const DeadPlayer_Info* found = CorpseOf(tr ? tr : &hit.collider->Owner().GetTransform());
    if (!found) return SetMenuActive(false);
    // CorpseOf hands out a const pointer because the aim display only reads; identifying the body
    // and preparing the tabs need to change it.
    CurrentDeadPlayer = const_cast<DeadPlayer_Info*>(found);
    CurrentDeadPlayer->IdentifyBody();
    // The tabs must be filled before the panel opens, because SetMenuActive selects tab 0 and
    // copies its ShowText to the label. In the opposite order the label would show the previous
    // corpse's text.
    PrepareData();
    SetMenuActive(true);
}

void UI_DeadPlayerInfo::SetMenuActive(bool v) {
    // Asked for only on a real change of state, so closing a closed panel leaves the mouse alone.
    if (v != MenuActive)
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->UnlockMouse();
    // Going back to tab 0 on closing as well means that the next PrepareData highlights the first
    // tab.
    SelectThis(0);
    MenuActive = v;
    // Needs MenuActive already set, since Frame returns at once when it is false. Opening
    // therefore takes the lock in this same call instead of at the next update, and closing takes
    // none.
    Frame();
    ShowObject(All.Get(), v);
}

void UI_DeadPlayerInfo::OnUpdate() {
    if (MenuActive) Frame();
}

void UI_DeadPlayerInfo::Frame() {
    if (!MenuActive) return;
    // Checked on each update, so a panel whose corpse reference has become empty closes by itself.
    if (!CurrentDeadPlayer) return SetMenuActive(false);
    // Looking and firing stay locked while the panel is open.
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->LockMouse(1);
}

void UI_DeadPlayerInfo::SelectThis(int32_t id) {
    const auto at = [&](int32_t i) -> UI_DeadPlayerHelper* {
        return i >= 0 && i < static_cast<int32_t>(UI_List_Pool.size())
                   ? UI_List_Pool[static_cast<std::size_t>(i)].Get()
                   : nullptr;
    };
    // The old tab loses its highlight before the new one gains it. When id equals CurrentSelect
    // both are the same tab, and the opposite order would leave it unmarked.
    if (UI_DeadPlayerHelper* old = at(CurrentSelect)) old->Selection(true, false);
    CurrentSelect = id;
    UI_DeadPlayerHelper* now = at(id);
    // An index outside the list, or an empty entry, leaves the label as it was.
    if (!now) return;
    now->Selection(true, true);
    if (Label* text = ShowText.Get()) text->SetText(now->ShowText);
}

void UI_DeadPlayerInfo::PrepareData() {
    DeadPlayer_Info* corpse = CurrentDeadPlayer.Get();
    if (!corpse) return;
    PlayerOnServer_Main* player = corpse->DeadPlayer();
    for (std::size_t i = 0; i < UI_List_Pool.size(); ++i)
        if (UI_DeadPlayerHelper* tab = UI_List_Pool[i].Get()) {
            // Selection comes first because it shows the tab again, undoing a hide made for an
            // earlier corpse; Prepare may then hide it for this one. Swapped, a weapon tab with no
            // weapon to show would reappear.
            tab->Selection(true, static_cast<int32_t>(i) == CurrentSelect);
            tab->Prepare(player, *corpse);
        }
}

// Aim displays -------------------------------------------------------------------------------------

void ShowHitedPlayer_Murder::Describe(Type<ShowHitedPlayer_Murder>& type) {
    type.Field("Caster", &ShowHitedPlayer_Murder::Caster);
    type.Field("Name", &ShowHitedPlayer_Murder::Name);
    type.Field("Health", &ShowHitedPlayer_Murder::Health);
    type.Field("All", &ShowHitedPlayer_Murder::All).Required();
    type.State("Active", &ShowHitedPlayer_Murder::Active);
    type.Action("Disable", &ShowHitedPlayer_Murder::Disable);
}

void ShowHitedPlayer_Murder::OnStart() {
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraCenterHited.Add(this, &ShowHitedPlayer_Murder::Hited);
    // Also brings Active in line with the hidden object before the first hit arrives.
    Disable();
}

void ShowHitedPlayer_Murder::OnDestroy() {
    if (PhysicsCaster* caster = Caster.Get())
        caster->OnCameraCenterHited.Remove(this, &ShowHitedPlayer_Murder::Hited);
}

void ShowHitedPlayer_Murder::Disable() {
    ShowObject(All.Get(), false);
    Active = false;
}

void ShowHitedPlayer_Murder::Hited(const PhysicsHit& hit, Transform* tr) {
    SceneObject* object = tr ? &tr->Owner() : (hit.collider ? &hit.collider->Owner() : nullptr);
    if (!object) return;
    PlayerOnServer_Murder* record = nullptr;
    std::string health;
    PlayerHealth* body = object->GetComponent<PlayerHealth>();
    const PlayerRules* rules = body ? body->MyRules.Get() : nullptr;
    // A living body whose rules forbid showing its info falls through to the corpse test and,
    // failing that, hides the display.
    if (body && (!rules || rules->ShowPlayerInfo)) {
        record = dynamic_cast<PlayerOnServer_Murder*>(body->MyPlayer());
        // Rounded up so that a living player with 0.4 health reads 1, not 0. For a corpse the
        // string stays empty and blanks the label.
        health = std::to_string(Mathf::CeilToInt(body->GetHealth()));
    } else if (const DeadPlayer_Info* corpse = CorpseOf(&object->GetTransform())) {
        record = dynamic_cast<PlayerOnServer_Murder*>(corpse->DeadPlayer());
    } else {
        if (Active) Disable();
        return;
    }
    // Reached when the player's record is gone or is not of the murder type, as the cast then
    // yields null; with no record there is no name to show.
    if (!record) {
        if (Active) Disable();
        return;
    }
    if (Label* name = Name.Get()) {
        // The name and colour are those the mode assigned, so aiming at someone does not reveal
        // the account name. A translated name is preferred over the plain one.
        const PlayerNamePool& pseudonym = record->MyGamemodeName();
        name->SetText(pseudonym.TranslatedName ? pseudonym.TranslatedName->LastText() : pseudonym.Name);
        name->SetColor(record->MyGamemodeColor().color);
    }
    if (Label* text = Health.Get()) text->SetText(health);
    ShowObject(All.Get(), true);
    Active = true;
}

void ShowOnlyHitedDeadPlayerName::Describe(Type<ShowOnlyHitedDeadPlayerName>& type) {
    type.Base<ShowHitedDeadPlayer>();
}

std::string ShowOnlyHitedDeadPlayerName::SetBodyInfo(const std::string& playerName, bool, Color& textColor) {
    // The flag is ignored and the colour is the same for each body, so the label gives away
    // nothing beyond the name.
    textColor = NormalColor;
    return playerName;
}

}  // namespace vantrel
