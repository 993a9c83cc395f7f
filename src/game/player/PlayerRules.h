#pragma once
// Per-body permissions, the in-water flag and the menu keys of the own player.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class ModelController;
class PlayerInfo;
class VantrelSyncView;
class CurrentMenu;
class Mobile;
class SceneObject;
class Animator;

/// What this body may do and show; the model's gender.
class PlayerRules : public Component {
public:
    static void Describe(Type<PlayerRules>& type);
    static const TypeInfo& thisType();

    /// Must be set on every body template: nothing else sets it, and clear means a permanent crouch.
    bool CanStand = true;
    bool CanRun = true;
    bool FirstPerson = true;
    bool ThirdPerson = true;
    bool ShowPlayerInfo = true;
    Ref<ModelController> Model;
    Ref<PlayerInfo> MyInfo;
    Ref<VantrelSyncView> VView;
    Event<> OnChengedPlayerGender;

    Gender PlayerGender() const { return gender_; }
    /// Raises OnChengedPlayerGender.
    void SetPlayerGender(Gender gender);
    void UpdateShowPlayerInfo(bool b);
    /// Receiver of "SetShowPlayerInfo".
    void SetShowPlayerInfo(bool b);

private:
    void OnAwake() override;
    void ModelLoaded(SceneObject* model, Animator* animator, Gender gender);
    Gender gender_ = Gender::Man;
};

/// The in-water flag of a body.
class PlayerInfo : public Component {
public:
    static void Describe(Type<PlayerInfo>& type);
    bool InWater = false;
};

/// The own player's menu keys, and whether the plain game page shows.
class PlayerMenuController : public Component {
public:
    static void Describe(Type<PlayerMenuController>& type);
    Ref<CurrentMenu> Menu;
    Ref<Mobile> mobile;
    Ref<VantrelSyncView> VView;
    /// The menu state is exactly "Game"; weapons and tools act only then.
    bool isGameMenu() const;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

}  // namespace vantrel
