#pragma once
// Small displays that each show one value: the profile's avatar, karma and level; the local player's
// health, ammunition, weapon and speed; the round clock, the role and the team counts; the role marks
// and announcements; and the on-screen aim, fire and reload buttons.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class SceneObject;
class Label;
class WorldText;
class Panel;
class Translator;
class PlayerHealth;
class WeaponController;
class Controller;
class VantrelSyncView;
class Gamemode_Main;
class TimeUpdater;
class PlayerOnServer_Main;
enum class TypeOfWeapon : int32_t;

/// The level title's number within its block of 14, and the title's entry of the level table.
struct LevelTitle {
    int number = 1;
    int entry = 0;
};
LevelTitle LevelTitleFor(int level);
/// The bar's fill `elapsed` seconds after it started, for a profile's progress.
float LevelBarFill(float progress, float elapsed);
/// "m:s" without padding, as the round clock shows it.
std::string ClockText(int32_t seconds);

/// The player's avatar, shown once a picture is there.
class ShowMyAvatar : public Component {
public:
    static void Describe(Type<ShowMyAvatar>& type);
    Ref<Panel> Image;
    bool isEnabled = false;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// The `Karma` text with {0} = the profile's karma.
class ShowMyKarma : public Component {
public:
    static void Describe(Type<ShowMyKarma>& type);
    Ref<Label> Text;
    Ref<Translator> Karma;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// The `Level` text with {0} = the level counted from 1.
class ShowMyLevel : public Component {
public:
    static void Describe(Type<ShowMyLevel>& type);
    Ref<Label> Text;
    Ref<Translator> Level;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// The icon of the profile's level.
class ShowMyLevelIcon : public Component {
public:
    static void Describe(Type<ShowMyLevelIcon>& type);
    Ref<Panel> Image;

private:
    void OnAwake() override { OnUpdate(); }
    void OnUpdate() override;
    int shown = -1;
};

/// The level title and the number within it.
class ShowMyLevelName : public Component {
public:
    static void Describe(Type<ShowMyLevelName>& type);
    Ref<Label> Text;
    int currentLevel = -1;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// The level bar, grown in once when it starts.
class ShowMyLevelProgress : public Component {
public:
    static void Describe(Type<ShowMyLevelProgress>& type);
    Ref<Panel> Fill;
    float startTime = 0;

private:
    void OnAwake() override;
    void OnStart() override;
    Routine Grow();
};

/// The local player's health as text and bar.
class ShowHealth : public Component {
public:
    static void Describe(Type<ShowHealth>& type);
    Ref<PlayerHealth> Health;
    Ref<VantrelSyncView> View;
    Ref<Label> Text;
    Ref<Panel> Fill;
    float lastHealth = 0;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// Rounds in the magazine and in reserve; hidden for knives and weapons without ammunition.
class ShowAmmo : public Component {
public:
    static void Describe(Type<ShowAmmo>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<VantrelSyncView> View;
    Ref<SceneObject> Panel;
    Ref<Label> Text;
    Ref<::vantrel::Panel> Fill;
    void WeaponChanged(TypeOfWeapon weapon);

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// The icon of the weapon in hand.
class CurrentWeaponIcon : public Component {
public:
    static void Describe(Type<CurrentWeaponIcon>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<VantrelSyncView> View;
    Ref<SceneObject> Panel;
    Ref<::vantrel::Panel> Image;
    std::string LastWeapon;
    bool lastActive = true;

private:
    void OnAwake() override;
    void OnUpdate() override;
    bool hasIcon = true;
};

/// `VelocityText` and the speed in tenths of a unit a second.
class ShowVelocity : public Component {
public:
    static void Describe(Type<ShowVelocity>& type);
    Ref<::vantrel::Controller> Controller;
    Ref<Label> Text;
    Ref<Panel> Fill;
    Ref<Translator> VelocityText;
    float maxSpeed = 1000;

private:
    void OnUpdate() override;
};

/// The round clock; the preparation notice; the time-added notice for 5 s.
class ShowTime : public Component {
public:
    static void Describe(Type<ShowTime>& type);
    ~ShowTime() override;
    Ref<Label> Text;
    Ref<Translator> PrepareText, TimeAdded;
    bool NoShow = false;
    void TimeUpdated(int32_t seconds);
    void AddTime(bool newRound);
    void EndShow();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    Ref<TimeUpdater> timer;
    Ref<Gamemode_Main> mode;
};

/// The local player's role name in its colour, once the preparation has ended.
class ShowRole : public Component {
public:
    static void Describe(Type<ShowRole>& type);
    ~ShowRole() override;
    Ref<VantrelSyncView> View;
    Ref<SceneObject> Panel;
    Ref<Label> Text;
    Ref<::vantrel::Panel> Image;
    bool Ready = false;
    void PrepareChanged(bool ended);
    void TeamChanged(int32_t team);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Show();
    Ref<Gamemode_Main> mode;
    Ref<PlayerOnServer_Main> me;
    int32_t team = -1;
};

/// A coloured first letter over a hidden team mate's body.
class ShowRoleIconOnPlayer : public Component {
public:
    static void Describe(Type<ShowRoleIconOnPlayer>& type);
    Ref<PlayerHealth> Health;
    Ref<SceneObject> Mark;
    Ref<WorldText> Letter;

private:
    void OnStart() override;
    void Check();
};

/// Announces the player's role for 5 s when the preparation ends.
class ShowRoundStartRole : public Component {
public:
    static void Describe(Type<ShowRoundStartRole>& type);
    ~ShowRoundStartRole() override;
    Ref<VantrelSyncView> View;
    Ref<SceneObject> Panel;
    Ref<Label> Text;
    Ref<Translator> YourRole;
    void PrepareChanged(bool ended);
    void Hide();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    Ref<Gamemode_Main> mode;
};

/// A start notice for 5 s at the round start.
class ShowStartInfo : public Component {
public:
    static void Describe(Type<ShowStartInfo>& type);
    ~ShowStartInfo() override;
    Ref<SceneObject> Panel;
    void PrepareChanged(bool ended);
    void Hide();

private:
    void OnAwake() override;
    void OnDestroy() override;
    void Show();
    Ref<Gamemode_Main> mode;
};

/// Players in a team and the team's share of the room.
class ShowPlayersInTeam : public Component {
public:
    static void Describe(Type<ShowPlayersInTeam>& type);
    Ref<Label> Text;
    int32_t TeamID = 0;
    /// "count/share", the share rounded half to even.
    static std::string CountText(int32_t count, float persentOfAll, int32_t maxPlayers);
    void Refresh();

private:
    void OnAwake() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
};

/// The on-screen aim, fire and reload buttons: shown only when the weapon in hand can use them.
class WeaponKeyController : public Component {
public:
    static void Describe(Type<WeaponKeyController>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<SceneObject> Button;

protected:
    virtual bool Wanted() const = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
};

class AimKeyController : public WeaponKeyController {
public:
    static void Describe(Type<AimKeyController>& type) { type.Base<WeaponKeyController>(); }

private:
    bool Wanted() const override;
};

class FireKeyController : public WeaponKeyController {
public:
    static void Describe(Type<FireKeyController>& type) { type.Base<WeaponKeyController>(); }

private:
    bool Wanted() const override;
};

class ReloadKeyController : public WeaponKeyController {
public:
    static void Describe(Type<ReloadKeyController>& type) { type.Base<WeaponKeyController>(); }

private:
    bool Wanted() const override;
};

}  // namespace vantrel
