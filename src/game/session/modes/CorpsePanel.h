#pragma once
// What the investigator sees: the corpse panel, a row of tabs about a tapped corpse, and the aim
// displays that name the body or corpse under the crosshair.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"
#include "game/hud/UsePanels.h"

namespace vantrel {

class DeadPlayer_Info;
class Label;
class Panel;
class PlayerOnServer_Main;
class Translator;
class UI_DeadPlayerInfo;
class VantrelSyncView;
class WeaponController;
struct PhysicsHit;

/// One tab of the corpse panel: its own display and the detail text shown when it is selected.
class UI_DeadPlayerHelper : public Component {
public:
    static void Describe(Type<UI_DeadPlayerHelper>& type);

    Ref<::vantrel::UI_DeadPlayerInfo> UI_DeadPlayerInfo;
    int32_t Number = 0;
    Ref<SceneObject> All;
    Ref<Panel> Select;
    bool lastActive = true;
    std::string ShowText;

    virtual void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info);
    void SelectThis();
    void Selection(bool Active, bool Selected);

protected:
    void OnAwake() override;
    /// The time since the corpse received its trace, as minutes and seconds.
    static std::string Age(const DeadPlayer_Info& info);
    static std::string Text(const Ref<Translator>& text);
};

class UI_DeadPlayer_Avatar : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_Avatar>& type);
    Ref<Panel> Icon;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;
};

struct RoleToName {
    std::string Role;
    Ref<Translator> Text;
    static const std::vector<RecordMember<RoleToName>>& Members();
};
template <>
struct FieldTraits<RoleToName> : RecordTraits<RoleToName> {};

class UI_DeadPlayer_Role : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_Role>& type);
    Ref<Label> TextInfo;
    Ref<Panel> RoleBackground;
    std::vector<RoleToName> RoleList;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;
};

class UI_DeadPlayer_DeadTime : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_DeadTime>& type);
    Ref<Label> TextInfo;
    Ref<Translator> DeadTimeInfo;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;
};

class UI_DeadPlayer_Weapon : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_Weapon>& type);
    Ref<Panel> Icon;
    Ref<Panel> Weapon_Fire;
    Ref<Translator> WeaponInfo;
    Ref<Translator> WeaponFireInfo;
    Ref<::vantrel::WeaponController> WeaponController;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;
};

class UI_DeadPlayer_DNA : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_DNA>& type);
    Ref<Label> TextInfo;
    Ref<Translator> DNAInfo;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;
};

class UI_DeadPlayer_Armor : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_Armor>& type);
    Ref<Label> TextInfo;
    Ref<Translator> ArmorInfo;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;

protected:
    void OnAwake() override { lastActive = false; }
};

class UI_DeadPlayer_BombWire : public UI_DeadPlayerHelper {
public:
    static void Describe(Type<UI_DeadPlayer_BombWire>& type);
    Ref<Label> TextInfo;
    std::vector<Ref<Translator>> TextInfoForWire;
    void Prepare(PlayerOnServer_Main* player, DeadPlayer_Info& info) override;

protected:
    void OnAwake() override { lastActive = false; }
};

/// The corpse panel of the body's owner: a tap on a corpse near by identifies it and opens its tabs.
class UI_DeadPlayerInfo : public Component {
public:
    static void Describe(Type<UI_DeadPlayerInfo>& type);

    Ref<DeadPlayer_Info> CurrentDeadPlayer;
    Ref<SceneObject> All;
    bool MenuActive = false;
    Ref<VantrelSyncView> VView;
    Ref<PhysicsCaster> Caster;
    std::vector<Ref<UI_DeadPlayerHelper>> UI_List_Pool;
    int32_t CurrentSelect = 0;
    Ref<Label> ShowText;

    void SelectThis(int32_t id);
    void SetMenuActive(bool v);
    void Close() { SetMenuActive(false); }
    void PrepareData();
    void Hited(const PhysicsHit& hit, Transform* tr);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Frame();
};

/// The murder mode's aim display: the disguise name and health of a body, or the disguise of a corpse.
class ShowHitedPlayer_Murder : public Component {
public:
    static void Describe(Type<ShowHitedPlayer_Murder>& type);

    Ref<PhysicsCaster> Caster;
    Ref<Label> Name;
    Ref<Label> Health;
    Ref<SceneObject> All;
    bool Active = false;

    void Hited(const PhysicsHit& hit, Transform* tr);
    void Disable();

private:
    void OnStart() override;
    void OnDestroy() override;
};

/// The corpse's player name under the crosshair, identified or not.
class ShowOnlyHitedDeadPlayerName : public ShowHitedDeadPlayer {
public:
    static void Describe(Type<ShowOnlyHitedDeadPlayerName>& type);
    std::string SetBodyInfo(const std::string& playerName, bool identified, Color& textColor) override;
};

}  // namespace vantrel
