#pragma once
// What the session knows of one player apart from the body: team and role, counters, karma, avatar,
// voice channels. Created by its owner on entering a map; on the owner it also creates the body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Event.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

class Gamemode_Main;
class PlayerGameModeController;
class Texture;
class VantrelSyncView;
struct TypeInfo;

/// Account kind; this build always announces NonSteam.
enum class PlayerType : uint8_t { NonSteam = 0, Steam = 1 };

/// One player's session state on every peer; owned by that player.
class PlayerOnServer_Main : public CustomBehaviour {
public:
    static void Describe(Type<PlayerOnServer_Main>& type);

    bool hasGamemode = false;
    int32_t Karma = 1000;
    std::string _name;
    uint64_t PlayerID = 0;
    int32_t kills = 0, deaths = 0;
    bool DirectAvatarSeted = false;
    std::shared_ptr<Texture> DirectAvatarTexture;
    std::shared_ptr<Texture> DirectAvatar;
    bool PlayerMarkedDead = false;
    std::string avatarURL;
    int32_t score = 0;
    std::vector<uint8_t> _CurrentVoiceChannels;
    bool _AllMuted = false;
    Ref<VantrelSyncView> VView;
    RoleInfo role;
    bool hasRole = false;
    /// Index into the mode's Teams; -1 is no team yet.
    int32_t teamID = -1;
    Ref<Gamemode_Main> GameMode;
    Ref<SceneObject> spawnedPlayer;
    Ref<Transform> SpawnedPlayerTransform;
    Ref<SceneObject> Ragdoll;
    PlayerType ThisPlayerType = PlayerType::NonSteam;
    bool MyFriend = false;
    /// Silenced on this device only; never sent.
    bool VoiceLocalDisabled = false;
    bool teamSelected = false;
    bool KillPlayerOnTeamChanged = false;
    bool Added = false;
    Event<int32_t> OnTeamChanged;
    Event<> OnPlayerSpawned;
    Event<AttackerInfo&> OnPlayerDead;
    Ref<PlayerGameModeController> Player;
    Quaternion identity{};

    VantrelSyncView* View() const;
    /// The local player's object: the cached one, else the first whose view is the local player's.
    static PlayerOnServer_Main* MyPlayer();
    static inline Ref<PlayerOnServer_Main> myPlayer;

    // Properties ----------------------------------------------------------------------------------
    virtual int32_t CompareTo(const PlayerOnServer_Main* other) const;
    virtual std::string GamemodeName() { return Name(); }
    /// The owner's name in the room's player list.
    virtual std::string Name();
    std::string UnicalGlobalToken();
    virtual int32_t Score() const { return score; }
    /// Sends the difference to the current value.
    virtual void SetScore(int32_t value);
    int32_t Kills() const { return kills; }
    void SetKills(int32_t value);
    int32_t Deaths() const { return deaths; }
    void SetDeaths(int32_t value);
    int32_t TeamID() const { return teamID; }
    void SetTeamID(int32_t value) { ChangeTeam(value); }
    bool TeamSelected() const { return teamSelected; }
    void SetTeamSelected(bool value) { SyncTeamSelected(value, teamID); }
    RoleInfo& Role();
    void SetRole(const RoleInfo& value);
    /// Teams[teamID] of the bound mode, read afresh; none without a team or a mode.
    RoleInfo* getMyRole();
    bool PlayerAlive() const;
    void SetPlayerAlive(bool alive) { PlayerMarkedDead = !alive; }
    SceneObject* SpawnedPlayer() const;
    void SetSpawnedPlayer(SceneObject* body);
    Transform* SpawnedPlayerMovableTransform() const;
    std::shared_ptr<Texture> Avatar();
    std::shared_ptr<Texture> AvatarTexture();
    const std::string& AvatarURL() const { return avatarURL; }
    const std::vector<uint8_t>& CurrentVoiceChannels() const { return _CurrentVoiceChannels; }
    bool AllMuted() const { return _AllMuted; }
    virtual bool ListenThisChannel(uint8_t Channel);
    virtual const TypeInfo& thisType() const;

    // Operations ----------------------------------------------------------------------------------
    void KillMyPlayer();
    void SetRagdoll(SceneObject* ragdoll);
    void SetRagdoll(VantrelSyncView* ragdoll);
    void DestroyPlayer();
    void ResetScore();
    void ResetKills();
    void ResetDeaths();
    void AddKill(int32_t howMuch);
    void AddDeath(int32_t howMuch);
    void AddScore(int32_t howMuch);
    void AddCredits(int32_t howMuch);
    void ChangeTeam(int32_t team);
    void SyncTeamSelected(bool selected, int32_t team);
    void ChangeVoiceChannel(std::vector<uint8_t> channels);
    void ChangeAllMuted(bool muted);
    void ChangeAvatar(std::string url);
    void ChangeAvatarFromDB(std::string name);
    void ChangeAvatarTexture(Texture* texture);
    void SyncPlayerType(PlayerType type);
    void SyncPlayerKarma();
    void ChangeName(std::string name);
    void InvokeOnTeamChanged(int32_t team);
    void InvokeOnPlayerSpawned();
    void UpdateFriendInfoInSaved();

    virtual void DoGamemodeReady();
    void DoOtherGamemodeReady();
    virtual void DoSpawnPlayer();
    virtual void onPlayerDead(AttackerInfo& info);
    virtual void DoUpdate();

    // Remote calls --------------------------------------------------------------------------------
    void SyncTeam(int32_t team);
    void syncTeamSelected(bool selected, int32_t team);
    void SyncKill(int32_t howMuch);
    void SyncDeath(int32_t howMuch);
    void SyncAddScore(int32_t howMuch);
    void SyncResetScore();
    void SyncResetKills();
    void SyncResetDeath();
    void SyncVoiceChannel(std::vector<uint8_t> channels);
    void SyncAllMuted(bool muted);
    void SyncAvatar(std::string url);
    void SyncAvatarFromDB(std::string name);
    void SyncAvatarTexture(std::vector<uint8_t> png);
    void syncPlayerType(uint8_t type);
    void syncPlayerKarma(int32_t karma);
    void SyncName(std::string name);
    void destroyPlayer();
    void SyncRagdoll(uint32_t viewID);
    void SyncPlayerToAll(uint32_t viewID);
    void syncAddCredits(int32_t howMuch);

    /// Whether an avatar address from a peer may be handed to the picture loader.
    static bool IsWebAddress(const std::string& url);

    /// The view is the local player's.
    bool IsMine() const;

protected:
    void StartMe() override;
    void OnDestroy() override;
    /// Binds the scene's mode and gives a player without a team the mode's default team.
    bool BindGamemode();
};

}  // namespace vantrel
