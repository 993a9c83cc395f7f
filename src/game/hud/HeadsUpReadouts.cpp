/*
 * Copies game state onto labels, panels and scene objects: the saved profile, the player's own
 * body, and the running round. Profile and body readouts mainly poll their source each frame
 * through the small helpers below, while the round readouts mostly wait for events from the
 * current game mode, the round timer or the local player. A readout that belongs to a body links
 * itself to that body first and then switches itself off if the body is another player's, so
 * handlers that were attached before that point test whether the component is still enabled.
 * References to event sources are kept from start-up so that OnDestroy detaches from the same
 * objects. Timed notices hide themselves through delayed calls.
 */
#include "game/hud/HeadsUpReadouts.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Math.h"
#include "base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WorldText.h"
#include "game/core/AccountProcess.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Controller.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/TimeUpdater.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

namespace {

// Points into the live save and is null while no save controller exists. Callers ask for it again
// on each use instead of keeping it, so a replaced controller leaves no stale pointer behind.
ProfileSave* Profile() {
    SaveController* save = SaveController::instance.Get();
    return save ? &save->Data.Profile : nullptr;
}

std::string TextOf(const Ref<Translator>& t) {
    Translator* tr = t.Get();
    return tr ? tr->LastText() : std::string();
}

// Compares before writing, so readouts that call this each frame touch the label only when the
// text differs. An unset label is ignored.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get(); l && l->Text() != text) l->SetText(text);
}

void SetFill(const Ref<Panel>& panel, float fill) {
    if (Panel* p = panel.Get()) p->SetFillAmount(fill);
}

// A missing view counts as the player's own: a readout without one keeps running instead of
// switching itself off.
bool NotMine(const Ref<VantrelSyncView>& view) {
    return view && !view->IsMine();
}

}  // namespace

// Levels count from 0. Up to level 41 each has its own table entry, and the number restarts every
// 14: level 13 gives number 14, entry 13, and level 14 gives number 1, entry 14. From level 42 on
// the entry stays at 41 and the number runs on without a gap: level 41 gives 14, level 42 gives
// 15.
LevelTitle LevelTitleFor(int level) {
    const int n = level + 1;
    if (n <= 42) return {n - 14 * ((n - 1) / 14), n - 1};
    return {n - 28, 41};
}

// 200 points fill the bar. The ramp lasts 0.3 s times the final fill, so bars of different length
// grow at the same speed: a progress of 100 ends at 0.5 after 0.15 s and stands at 0.25 after
// 0.075 s.
float LevelBarFill(float progress, float elapsed) {
    // A new profile has no progress: the bar is empty rather than divided by zero.
    if (!(progress > 0)) return 0;
    // From 0.3 s on the exact value is returned, without the ramp.
    if (elapsed >= 0.3f) return progress / 200;
    return progress * std::clamp(elapsed / (0.3f * progress / 200), 0.0f, 1.0f) / 200;
}

std::string ClockText(int32_t seconds) {
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

// Profile ---------------------------------------------------------------------------------------------

void ShowMyAvatar::Describe(Type<ShowMyAvatar>& type) {
    type.Field("Image", &ShowMyAvatar::Image).Required();
}

void ShowMyAvatar::OnStart() {
    // The image starts hidden, so that no empty frame shows before the first picture.
    if (Panel* image = Image.Get()) image->SetEnabled(false);
    // isEnabled mirrors what was last sent to the image. It must be reset together with the image,
    // or the call below could see no change and leave an available picture hidden.
    isEnabled = false;
    OnUpdate();
}

void ShowMyAvatar::OnUpdate() {
    Panel* image = Image.Get();
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    if (!image) return;
    // The picture may arrive many frames after the start, so it is asked for each frame. Without a
    // sprite database the avatar counts as missing and the image is hidden again.
    Sprite avatar = sprites ? sprites->GetMyAvatar() : nullptr;
    if (avatar && image->GetTexture() != avatar) image->SetTexture(avatar);
    // The texture is set above before the image is enabled here, so the image never appears with
    // its old content.
    if (bool(avatar) != isEnabled) {
        isEnabled = bool(avatar);
        image->SetEnabled(isEnabled);
    }
}

void ShowMyKarma::Describe(Type<ShowMyKarma>& type) {
    type.Field("Text", &ShowMyKarma::Text).Required();
    type.Field("Karma", &ShowMyKarma::Karma);
}

void ShowMyKarma::OnAwake() {
    SetText(Text, "");
}

void ShowMyKarma::OnUpdate() {
    if (ProfileSave* p = Profile()) SetText(Text, Format(TextOf(Karma), p->karma));
}

void ShowMyLevel::Describe(Type<ShowMyLevel>& type) {
    type.Field("Text", &ShowMyLevel::Text).Required();
    type.Field("Level", &ShowMyLevel::Level);
}

void ShowMyLevel::OnAwake() {
    SetText(Text, "");
}

void ShowMyLevel::OnUpdate() {
    // The stored level counts from 0, so a new profile at level 0 reads as 1.
    if (ProfileSave* p = Profile()) SetText(Text, Format(TextOf(Level), p->Level() + 1));
}

void ShowMyLevelIcon::Describe(Type<ShowMyLevelIcon>& type) {
    type.Field("Image", &ShowMyLevelIcon::Image).Required();
}

void ShowMyLevelIcon::OnUpdate() {
    ProfileSave* p = Profile();
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    if (!p || !sprites || sprites->LevelDB.empty()) return;
    // Clamped both to the last title entry, 41, and to the table's real size: with a table of 30
    // icons, level 35 shows entry 29. The empty table was ruled out above, since it would give -1
    // here.
    const int entry = std::min(p->Level(), std::min(41, int(sprites->LevelDB.size()) - 1));
    // The icon is looked up only when the entry changes; the starting value -1 matches no entry,
    // so the first run gets through.
    if (entry == shown) return;
    shown = entry;
    if (Panel* image = Image.Get()) image->SetTexture(sprites->LevelDB[std::size_t(entry)].IconSprite());
}

void ShowMyLevelName::Describe(Type<ShowMyLevelName>& type) {
    type.Field("Text", &ShowMyLevelName::Text).Required();
}

void ShowMyLevelName::OnAwake() {
    SetText(Text, "");
}

void ShowMyLevelName::OnUpdate() {
    ProfileSave* p = Profile();
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    if (!p || !sprites) return;
    const LevelTitle title = LevelTitleFor(p->Level());
    // Unlike the icon, the name is not clamped to a shorter table: the label keeps its previous
    // text when the title has no entry.
    if (title.entry >= int(sprites->LevelDB.size())) return;
    currentLevel = p->Level();
    Translator* name = sprites->LevelDB[std::size_t(title.entry)].FullName.Get();
    // Level 15 takes the name of entry 15 followed by the number 2.
    SetText(Text, (name ? name->LastText() : std::string()) + " " + std::to_string(title.number));
}

void ShowMyLevelProgress::Describe(Type<ShowMyLevelProgress>& type) {
    type.Field("Fill", &ShowMyLevelProgress::Fill).Required();
}

void ShowMyLevelProgress::OnAwake() {
    SetFill(Fill, 0);
}
void ShowMyLevelProgress::OnStart() {
    StartRoutine(&ShowMyLevelProgress::Grow);
}

// Runs once per start: it redraws at each frame's end until 0.3 s have passed, writes the final
// fill and ends. Progress gained after that does not move the bar.
Routine ShowMyLevelProgress::Grow() {
    co_await EndOfFrame();
    // The clock starts after the first frame, so time spent before it does not eat into the
    // growth.
    startTime = Time::Now();
    while (true) {
        ProfileSave* p = Profile();
        const float progress = p ? p->Progress : 0;
        const float elapsed = Time::Now() - startTime;
        SetFill(Fill, LevelBarFill(progress, elapsed));
        // Tested after the fill is written, so the last pass has already set the exact final
        // value.
        if (elapsed >= 0.3f) co_return;
        co_await EndOfFrame();
    }
}

// Body ------------------------------------------------------------------------------------------------

void ShowHealth::Describe(Type<ShowHealth>& type) {
    type.Field("Health", &ShowHealth::Health);
    type.Field("View", &ShowHealth::View);
    type.Field("Text", &ShowHealth::Text);
    type.Field("Fill", &ShowHealth::Fill);
}

void ShowHealth::OnAwake() {
    LinkFromBody(Health, *this);
    LinkFromBody(View, *this);
    // The health sits on the object of the body's own readouts: another player's copy shows none of them.
    if (NotMine(View)) {
        SetEnabled(false);
        // Disabling the component stops only its updates; the object is switched off as well so
        // that its text and bar disappear.
        Owner().SetActive(false);
        return;
    }
    const PlayerHealth* h = Health.Get();
    // Starting from the current health keeps the bar from sweeping up from empty when the body
    // appears. A full bar stands for 100.
    lastHealth = h ? h->GetHealth() : 0;
    SetText(Text, Format("{0}", lastHealth));
    SetFill(Fill, lastHealth / 100);
}

void ShowHealth::OnUpdate() {
    const PlayerHealth* h = Health.Get();
    if (!h) return;
    SetText(Text, Format("{0}", h->GetHealth()));
    // The text jumps to the new value while the bar closes part of the gap each frame. At 60
    // frames a second that part is a quarter, so a drop from 100 to 60 first shows 90, then 82.5.
    // The clamp to 1 keeps a frame longer than 1/15 s from overshooting.
    lastHealth += (h->GetHealth() - lastHealth) * std::clamp(Time::DeltaTime() * 15, 0.0f, 1.0f);
    SetFill(Fill, lastHealth / 100);
}

void ShowAmmo::Describe(Type<ShowAmmo>& type) {
    type.Field("WeaponController", &ShowAmmo::WeaponController);
    type.Field("View", &ShowAmmo::View);
    type.Field("Panel", &ShowAmmo::Panel);
    type.Field("Text", &ShowAmmo::Text);
    type.Field("Fill", &ShowAmmo::Fill);
}

void ShowAmmo::OnAwake() {
    LinkFromBody(WeaponController, *this);
    LinkFromBody(View, *this);
    if (NotMine(View)) return SetEnabled(false);
    // The member named WeaponController hides the class of the same name, so the type needs its
    // full qualification here and in the readouts below.
    if (::vantrel::WeaponController* w = WeaponController.Get())
        w->OnWeaponChanged.Add(this, &ShowAmmo::WeaponChanged);
}

// Decides only whether the panel shows. The numbers are refreshed separately in OnUpdate, also
// while the panel is hidden.
void ShowAmmo::WeaponChanged(TypeOfWeapon weapon) {
    ::vantrel::WeaponController* w = WeaponController.Get();
    WeaponGunBase* gun = w ? w->CurrentWeapon.WeaponBase.Get() : nullptr;
    SetShown(Panel.Get(), weapon != TypeOfWeapon::Knife && gun && gun->NeedAmmo());
}

void ShowAmmo::OnUpdate() {
    ::vantrel::WeaponController* w = WeaponController.Get();
    WeaponGunBase* gun = w && w->HasLastWeapon ? w->CurrentWeapon.WeaponBase.Get() : nullptr;
    if (!gun) return;
    SetText(Text, std::to_string(gun->AmmoIN()) + "/" + std::to_string(gun->AmmoAll()));
    // A gun with no magazine size gets an empty bar instead of a division by zero.
    SetFill(Fill, gun->MaxAmmoIn > 0 ? float(gun->AmmoIN()) / float(gun->MaxAmmoIn) : 0.0f);
}

void CurrentWeaponIcon::Describe(Type<CurrentWeaponIcon>& type) {
    type.Field("WeaponController", &CurrentWeaponIcon::WeaponController);
    type.Field("View", &CurrentWeaponIcon::View);
    type.Field("Panel", &CurrentWeaponIcon::Panel);
    type.Field("Image", &CurrentWeaponIcon::Image);
    type.Field("LastWeapon", &CurrentWeaponIcon::LastWeapon);
}

void CurrentWeaponIcon::OnAwake() {
    LinkFromBody(WeaponController, *this);
    LinkFromBody(View, *this);
    if (NotMine(View)) return SetEnabled(false);
    // A weapon name set in the scene data counts as already shown. lastActive has to match the
    // panel from here on, since OnUpdate switches the panel only when the two differ.
    lastActive = !LastWeapon.empty() && LastWeapon != "None";
    SetShown(Panel.Get(), lastActive);
}

void CurrentWeaponIcon::OnUpdate() {
    ::vantrel::WeaponController* w = WeaponController.Get();
    if (!w) return;
    // When the selected index lies past the end of the weapon list, such as index 3 with three
    // weapons left, the controller is asked to step back and the icon waits for a later frame. An
    // empty list is excluded, as there is nothing to step to.
    if (w->currentWeaponID >= int32_t(w->WeaponLastFrame.size()) && !w->WeaponLastFrame.empty()) {
        w->ChangeWeaponDirection(-1);
        return;
    }
    const std::string& name = w->CurrentWeapon.Weapon.Name;
    // The icon is loaded only when the name changes, not each frame. An empty name is skipped, so
    // the last weapon's icon stays.
    if (!name.empty() && name != LastWeapon) {
        LastWeapon = name;
        const std::string& path = w->CurrentWeapon.Weapon.Icon;
        std::shared_ptr<Texture> icon = path.empty() ? nullptr : Texture::Load(path);
        // Must be read before the next line moves the pointer away.
        hasIcon = icon != nullptr;
        if (::vantrel::Panel* image = Image.Get()) image->SetTexture(std::move(icon));
    }
    // Empty hands ("NoneWeapon") have no picture: an empty frame would only show the image's blank.
    const bool wanted = !LastWeapon.empty() && LastWeapon != "None" && hasIcon;
    if (wanted != lastActive) {
        lastActive = wanted;
        SetShown(Panel.Get(), wanted);
    }
}

void ShowVelocity::Describe(Type<ShowVelocity>& type) {
    type.Field("Controller", &ShowVelocity::Controller);
    type.Field("Text", &ShowVelocity::Text);
    type.Field("Fill", &ShowVelocity::Fill);
    type.Field("VelocityText", &ShowVelocity::VelocityText);
    type.Field("maxSpeed", &ShowVelocity::maxSpeed);
}

void ShowVelocity::OnUpdate() {
    // Linking is tried each frame rather than once at start, so the readout begins to work
    // whenever a controller can be found.
    LinkFromBody(Controller, *this);
    const ::vantrel::Controller* c = Controller.Get();
    if (!c) return;
    // A speed of 5 reads as 50 and, with the default maxSpeed of 1000, fills 0.05 of the bar.
    const float v = c->Velocity().Length() * 10;
    SetText(Text, TextOf(VelocityText) + " " + std::to_string(Mathf::ToInt(v)));
    SetFill(Fill, maxSpeed > 0 ? v / maxSpeed : 0.0f);
}

// Round -----------------------------------------------------------------------------------------------

void ShowTime::Describe(Type<ShowTime>& type) {
    type.Field("Text", &ShowTime::Text).Required();
    type.Field("PrepareText", &ShowTime::PrepareText);
    type.Field("TimeAdded", &ShowTime::TimeAdded);
}

ShowTime::~ShowTime() = default;

void ShowTime::OnAwake() {
    SetText(Text, "");
}

// Sources are looked up here and remembered. If no mode exists yet, time-added notices are not
// subscribed, though TimeUpdated still looks for a mode on each tick.
void ShowTime::OnStart() {
    timer = TimeUpdater::Instance();
    mode = Gamemode_Main::Current();
    if (TimeUpdater* t = timer.Get()) t->OnTimeUpdated.Add(this, &ShowTime::TimeUpdated);
    if (Gamemode_Main* m = mode.Get()) m->OnAddTime.Add(this, &ShowTime::AddTime);
}

void ShowTime::OnDestroy() {
    if (TimeUpdater* t = timer.Get()) t->OnTimeUpdated.Remove(this, &ShowTime::TimeUpdated);
    if (Gamemode_Main* m = mode.Get()) m->OnAddTime.Remove(this, &ShowTime::AddTime);
}

// The order sets the priority: a running time-added notice blocks everything, then a mode without
// round time blanks the label, then an unfinished preparation shows its notice, and only then
// comes the clock. Without a mode the clock is shown.
void ShowTime::TimeUpdated(int32_t seconds) {
    if (NoShow) return;
    const Gamemode_Main* m = mode.Get();
    if (!m) m = Gamemode_Main::Current();
    if (m && !m->RoundTimeEnabled) return SetText(Text, "");
    if (m && m->NeedRoundPrepare && !m->RoundPrepareEnded) return SetText(Text, TextOf(PrepareText));
    SetText(Text, ClockText(seconds));
}

void ShowTime::AddTime(bool newRound) {
    // Time set for a new round is not an extension and gets no notice.
    if (newRound) return;
    NoShow = true;
    SetText(Text, TextOf(TimeAdded));
    // Each notice ends 5 s after its own addition; a later one does not hold the first open.
    CallAfter(5.0f, &ShowTime::EndShow);
}

void ShowTime::EndShow() {
    NoShow = false;
    const TimeUpdater* t = timer.Get();
    // Restores the clock from the timer's last value at once, instead of leaving the notice up
    // until the next tick.
    SetText(Text, ClockText(t ? t->LastTimeInSeconds : 0));
}

void ShowRole::Describe(Type<ShowRole>& type) {
    type.Field("View", &ShowRole::View);
    type.Field("Panel", &ShowRole::Panel);
    type.Field("Text", &ShowRole::Text);
    type.Field("Image", &ShowRole::Image);
    type.State("Ready", &ShowRole::Ready);
}

ShowRole::~ShowRole() = default;

void ShowRole::OnStart() {
    LinkFromBody(View, *this);
    mode = Gamemode_Main::Current();
    Gamemode_Main* m = mode.Get();
    // Attached before the ownership test below, so another player's copy receives the event too;
    // PrepareChanged therefore checks Enabled first.
    if (m && m->NeedRoundPrepare) m->OnPrepareChange.Add(this, &ShowRole::PrepareChanged);
    if (NotMine(View)) return SetEnabled(false);
    me = PlayerOnServer_Main::MyPlayer();
    if (PlayerOnServer_Main* p = me.Get()) {
        team = p->teamID;
        p->OnTeamChanged.Add(this, &ShowRole::TeamChanged);
    }
    if (m && m->NeedRoundPrepare)
        SetShown(Panel.Get(), false);
    else
        Show();
}

// Without a mode or a valid team, such as the initial -1, the panel is left as it is.
void ShowRole::Show() {
    Gamemode_Main* m = mode.Get();
    if (!m || team < 0 || team >= int32_t(m->Teams.size())) return;
    const RoleInfo& role = m->Teams[std::size_t(team)];
    if (::vantrel::Panel* image = Image.Get()) image->SetColor(role.color);
    // The translated name is preferred; a role without a translation falls back to its plain name.
    if (Label* text = Text.Get()) text->SetText(role.RoleName ? role.RoleName->LastText() : role.Name);
    SetShown(Panel.Get(), true);
}

// Catches the cases in which no event will come: a mode without preparation, or one whose
// preparation ended before this readout was created. Once Ready is set the polling stops, and only
// the event handlers change the panel.
void ShowRole::OnUpdate() {
    if (Ready) return;
    const Gamemode_Main* m = mode.Get();
    if (m && (!m->NeedRoundPrepare || m->RoundPrepareEnded)) {
        Show();
        Ready = true;
    }
}

void ShowRole::PrepareChanged(bool ended) {
    if (!Enabled()) return;
    // Ready stays set when a new preparation hides the panel, otherwise correct hiding would
    // depend on what OnUpdate polls next.
    if (!ended) return SetShown(Panel.Get(), false);
    Show();
    Ready = true;
}

// The new team is stored even during preparation but not revealed; Show reads it when the
// preparation ends.
void ShowRole::TeamChanged(int32_t newTeam) {
    team = newTeam;
    const Gamemode_Main* m = mode.Get();
    if (m && m->NeedRoundPrepare && !m->RoundPrepareEnded)
        SetShown(Panel.Get(), false);
    else
        Show();
}

void ShowRole::OnDestroy() {
    // Runs also when the mode had no preparation and nothing was attached, so Remove has to accept
    // a handler it does not know.
    if (Gamemode_Main* m = mode.Get()) m->OnPrepareChange.Remove(this, &ShowRole::PrepareChanged);
    if (PlayerOnServer_Main* p = me.Get()) p->OnTeamChanged.Remove(this, &ShowRole::TeamChanged);
}

void ShowRoleIconOnPlayer::Describe(Type<ShowRoleIconOnPlayer>& type) {
    type.Field("Health", &ShowRoleIconOnPlayer::Health);
    type.Field("Mark", &ShowRoleIconOnPlayer::Mark).Required();
    type.Field("Letter", &ShowRoleIconOnPlayer::Letter);
}

void ShowRoleIconOnPlayer::OnStart() {
    LinkFromBody(Health, *this);
    SetShown(Mark.Get(), false);
    CallAfter(1.0f, &ShowRoleIconOnPlayer::Check);
}

// Repeats every second until a round is in progress, because roles are compared only then. The
// comparison itself runs once, so a later role change does not update the mark.
void ShowRoleIconOnPlayer::Check() {
    const Gamemode_Main* m = Gamemode_Main::Current();
    if (!m || !m->RoundInProgress) return CallAfter(1.0f, &ShowRoleIconOnPlayer::Check);
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    PlayerHealth* health = Health.Get();
    PlayerOnServer_Main* them = health ? health->MyPlayer() : nullptr;
    if (!me || !them) return;
    const RoleInfo& mine = me->Role();
    const RoleInfo& theirs = them->Role();
    // Both players must hold the same role, and that role must be one that reveals itself to its
    // own team. The internal names are compared, not the translated ones.
    const bool shown = mine.Name == theirs.Name && mine.TeamShowType == TeamShowType::OnlyForThisTeam;
    if (shown) {
        const std::string name = mine.RoleName ? mine.RoleName->LastText() : mine.Name;
        if (WorldText* letter = Letter.Get()) {
            letter->SetText(Substring(name, 0, 1));
            letter->SetColor(mine.color);
        }
    }
    SetShown(Mark.Get(), shown);
}

void ShowRoundStartRole::Describe(Type<ShowRoundStartRole>& type) {
    type.Field("View", &ShowRoundStartRole::View);
    type.Field("Panel", &ShowRoundStartRole::Panel).Required();
    type.Field("Text", &ShowRoundStartRole::Text);
    type.Field("YourRole", &ShowRoundStartRole::YourRole);
}

ShowRoundStartRole::~ShowRoundStartRole() = default;

void ShowRoundStartRole::OnAwake() {
    mode = Gamemode_Main::Current();
    Gamemode_Main* m = mode.Get();
    // A player who arrives after the preparation has ended is not subscribed and gets no late
    // announcement.
    if (m && !m->RoundPrepareEnded) m->OnPrepareChange.Add(this, &ShowRoundStartRole::PrepareChanged);
}

void ShowRoundStartRole::OnStart() {
    LinkFromBody(View, *this);
    // The handler from OnAwake remains attached after this, which is why PrepareChanged tests
    // Enabled.
    if (NotMine(View)) SetEnabled(false);
}

void ShowRoundStartRole::PrepareChanged(bool ended) {
    if (!ended || !Enabled()) return;
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    if (!me) return Log::Error("ShowRoundStartRole: MyPlayer null ");
    const RoleInfo& role = me->Role();
    // The achievement belongs to the role actually dealt, so it is unlocked only here, after the
    // local player is known and the preparation is over.
    if (AccountProcess* account = AccountProcess::Current()) account->UnlockAchievement(role.AchievementKey);
    const std::string name = role.RoleName ? role.RoleName->LastText() : role.Name;
    SetText(Text, TextOf(YourRole) + " <color=" + MonoExtensions::ColorToHex(role.color) + "> " + name +
                      " </color>");
    SetShown(Panel.Get(), true);
    // The pending hide is dropped first so that each announcement gets its full 5 s. With a second
    // one 3 s after the first, the old call would close it after 2 s.
    CancelCall(&ShowRoundStartRole::Hide);
    CallAfter(5.0f, &ShowRoundStartRole::Hide);
}

void ShowRoundStartRole::Hide() {
    SetShown(Panel.Get(), false);
}

void ShowRoundStartRole::OnDestroy() {
    if (Gamemode_Main* m = mode.Get()) m->OnPrepareChange.Remove(this, &ShowRoundStartRole::PrepareChanged);
}

void ShowStartInfo::Describe(Type<ShowStartInfo>& type) {
    type.Field("Panel", &ShowStartInfo::Panel).Required();
}

ShowStartInfo::~ShowStartInfo() = default;

void ShowStartInfo::OnAwake() {
    mode = Gamemode_Main::Current();
    Gamemode_Main* m = mode.Get();
    // Hidden before the mode is checked, so the notice also stays away when there is no mode.
    SetShown(Panel.Get(), false);
    if (!m) return;
    // Modes that always spawn show the notice at once. Modes that spawn at round start wait for
    // the preparation to end, and if it has already ended the notice is skipped.
    if (m->SpawnType == GamemodeSpawnType::Always)
        Show();
    else if (m->SpawnType == GamemodeSpawnType::OnRoundStarts && !m->RoundPrepareEnded)
        m->OnPrepareChange.Add(this, &ShowStartInfo::PrepareChanged);
}

void ShowStartInfo::PrepareChanged(bool ended) {
    if (ended) Show();
}

void ShowStartInfo::Show() {
    SetShown(Panel.Get(), true);
    // Restarts the 5 s, so an earlier pending hide cannot cut this notice short.
    CancelCall(&ShowStartInfo::Hide);
    CallAfter(5.0f, &ShowStartInfo::Hide);
}

void ShowStartInfo::Hide() {
    SetShown(Panel.Get(), false);
}

void ShowStartInfo::OnDestroy() {
    if (Gamemode_Main* m = mode.Get()) m->OnPrepareChange.Remove(this, &ShowStartInfo::PrepareChanged);
}

void ShowPlayersInTeam::Describe(Type<ShowPlayersInTeam>& type) {
    type.Field("Text", &ShowPlayersInTeam::Text).Required();
    type.Field("TeamID", &ShowPlayersInTeam::TeamID);
}

// The share is a fraction of the room: 3 players, 0.25 and 16 places give "3/4". With 10 places
// the product 2.5 rounds to the even 2, giving "3/2".
std::string ShowPlayersInTeam::CountText(int32_t count, float persentOfAll, int32_t maxPlayers) {
    return std::to_string(count) + "/" + std::to_string(Mathf::RoundToInt(persentOfAll * float(maxPlayers)));
}

// The direct call fills the label without waiting out the first second; the repeats then start 1 s
// later.
void ShowPlayersInTeam::OnEnable() {
    Refresh();
    CallRepeating(1.0f, 1.0f, &ShowPlayersInTeam::Refresh);
}

void ShowPlayersInTeam::OnDisable() {
    // Ends the repeats while hidden; otherwise every new enabling would add another series.
    CancelCall(&ShowPlayersInTeam::Refresh);
}

void ShowPlayersInTeam::Refresh() {
    const MainModeLoad* load = MainModeLoad::Instance();
    Gamemode_Main* m = Gamemode_Main::Current();
    // The label stays blank until the mode has finished loading, and also when TeamID names no
    // team of this mode, since it is used as an index below.
    if (!load || !load->GamemodeReady || !m || TeamID < 0 || TeamID >= int32_t(m->Teams.size()))
        return SetText(Text, "");
    SetText(Text, CountText(m->CountTeam(TeamID, false), m->Teams[std::size_t(TeamID)].PersentOfAll,
                            Virtual::MaxPlayers()));
}

// Weapon buttons --------------------------------------------------------------------------------------

void WeaponKeyController::Describe(Type<WeaponKeyController>& type) {
    type.Field("WeaponController", &WeaponKeyController::WeaponController);
    type.Field("Button", &WeaponKeyController::Button).Required();
}

void WeaponKeyController::OnStart() {
    // The buttons sit in the body's interface, below the body that holds the controller.
    if (!WeaponController) WeaponController = Owner().GetComponentInParent<::vantrel::WeaponController>();
}

void WeaponKeyController::OnUpdate() {
    // Polled each frame, so the button follows weapon changes without an event. The derived
    // classes supply only the condition.
    SetShown(Button.Get(), Wanted());
}

bool AimKeyController::Wanted() const {
    const ::vantrel::WeaponController* w = WeaponController.Get();
    // HasLastWeapon is tested before CurrentWeapon is read, so empty hands or a missing controller
    // hide the button.
    return w && w->HasLastWeapon && w->CurrentWeapon.Weapon.CanAIM;
}

bool FireKeyController::Wanted() const {
    const ::vantrel::WeaponController* w = WeaponController.Get();
    return w && w->HasLastWeapon && w->CurrentWeapon.Weapon.CanFire;
}

bool ReloadKeyController::Wanted() const {
    const ::vantrel::WeaponController* w = WeaponController.Get();
    const WeaponGunBase* gun = w && w->HasLastWeapon ? w->CurrentWeapon.WeaponBase.Get() : nullptr;
    // Goes through the gun object rather than the weapon's data, so a weapon without one never
    // shows the reload button.
    return gun && gun->NeedReload();
}

}  // namespace vantrel
