#pragma once
// The scoreboard: every player of the room with name, kills, deaths, score, avatar, a dead mark and
// the role colour, under a header with room, mode, map and player count; each row can mute the
// player's voice here or add the player as a friend. Also the base of side notices about a player.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class PlayerOnServer_Main;
class Playerlist;
class SceneObject;
class Transform;
class RectTransform;
class Label;
class Panel;
class Texture;
class VantrelSyncView;

/// One scoreboard row.
class PlayerlistBase : public Component {
public:
    static void Describe(Type<PlayerlistBase>& type);

    int MyID = 0;
    Ref<Label> PlayerName, Kill, Death, Score;
    Ref<SceneObject> isDead;
    Ref<Panel> Avatar;
    Ref<SceneObject> Object;
    Ref<Transform> tr;
    Ref<Panel> BackgroundImage;
    Ref<::vantrel::Playerlist> Playerlist;

    virtual void SetData(int id, PlayerOnServer_Main* Player, Color PlayerColor);
    /// Bound to the row's mute button.
    void ChangeVoiceState();
    /// Bound to the row's friend button.
    void AddToFriends();
};

/// A row that also shows the player's karma.
class PlayerlistMafiaHelper : public PlayerlistBase {
public:
    static void Describe(Type<PlayerlistMafiaHelper>& type);
    Ref<Label> Karma;
    void SetData(int id, PlayerOnServer_Main* Player, Color PlayerColor) override;
};

/// The scene's scoreboard, shown in the menu state "Playerlist".
class Playerlist : public CustomBehaviour {
public:
    static void Describe(Type<Playerlist>& type);
    ~Playerlist() override;

    static inline Ref<Playerlist> instance;

    Ref<Label> Servername, GamemodeName, MapName, Players;
    int gamemodeID = -1, mapID = -1;
    Ref<PlayerlistBase> Preset;
    Ref<Transform> Parrent;
    std::vector<Ref<PlayerlistBase>> Pool;
    std::vector<Ref<PlayerOnServer_Main>> LastFrame_Playerlist;
    Color DefaultColor{0.1f, 0.11f, 0.14f, 0.8f};
    bool ColorizePlayerRole = true;
    /// Set by a subclass while it forces the scoreboard open; the menu state refuses changes meanwhile.
    bool ShowLocked = false;
    Ref<SceneObject> AddToFriendsDialog, AlreadyInFriendsDialog;
    Ref<Label> AddToFriendsPlayerName, AlreadyInFriendsPlayerName;
    Ref<PlayerOnServer_Main> PlayerForAddToFriends;

    /// Bound to the close button.
    void OpenGame();
    virtual void UpdateInterface();
    virtual std::vector<Ref<PlayerOnServer_Main>> SortPlayerlist(
        const std::vector<Ref<PlayerOnServer_Main>>& players);
    virtual void SetPlayerInfo(PlayerOnServer_Main* player, int id, bool GamemodeReady);
    virtual void AddToPool(int howMuch);
    virtual void ChangeMuteStatus(int id);
    virtual void AddToFriends(int id);
    void YesAddToFriends();
    void CloseAddToFriends();
    void CloseAlreadyInFriends();

protected:
    void AwakeMe() override;
    void UpdateMe() override;
    /// Entry `id` of the last sorted list, or none.
    PlayerOnServer_Main* EntryOf(int id) const;
};

/// Base of side notices about a player that a mode shows on every client.
class Gamemode_RightPlayerInfo_Base : public CustomBehaviour {
public:
    static void Describe(Type<Gamemode_RightPlayerInfo_Base>& type);
    ~Gamemode_RightPlayerInfo_Base() override;

    static inline Ref<Gamemode_RightPlayerInfo_Base> instance;
    static const TypeInfo& thisType();

    Ref<VantrelSyncView> RView;
    Ref<RectTransform> Handle;
    Ref<Transform> Parrent;

    virtual void PreparePool() {}
    /// With `SyncThrowNetwork` the other clients show it too.
    virtual void Show(PlayerOnServer_Main* Player, bool SyncThrowNetwork);
    virtual void Sync_Show(uint64_t PlayerID);
    virtual void Hide(PlayerOnServer_Main* Player, bool SyncThrowNetwork);
    virtual void Sync_Hide(uint64_t PlayerID);

protected:
    void AwakeMe() override;
};

/// The avatar cell of the map vote.
class MapChangeAvatar : public Component {
public:
    static void Describe(Type<MapChangeAvatar>& type);
    Ref<Panel> Avatar;
    Ref<SceneObject> All;
    void Set(std::shared_ptr<Texture> sprite);
    void Set(bool b);
};

}  // namespace vantrel
