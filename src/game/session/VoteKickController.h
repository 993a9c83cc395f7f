#pragma once
// The vote kick: "/votekick name" or a row of the vote-kick page; the master counts every 4 s.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class Panel;
class PlayerOnServer_Main;
class Translator;
class VantrelSyncView;

/// The votes against one player, in order of the first vote.
struct VoteKickContainer {
    Ref<PlayerOnServer_Main> Player;
    std::vector<uint64_t> PlayersWhoVotedToKick;
    uint64_t PlayerID = 0;

    /// Drops voters who left the room and counts the rest.
    int32_t Votes();
    bool HasMyVoteForKick() const;
};

/// Records kick votes on every peer; the master client counts them and kicks.
class VoteKickController : public Component {
public:
    static void Describe(Type<VoteKickController>& type);

    static inline Ref<VoteKickController> instance;
    static VoteKickController* Instance() { return instance.Get(); }

    Ref<Translator> KickCommand, PlayerNotFoundError, PlayerWantsToKick, NeedMoreVotes, PlayerKicked;
    std::vector<VoteKickContainer> VoteKickDB;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    int32_t _PlayersOnServer = 0;

    /// 2 below four registered players, else half of them plus one.
    int32_t MinimalVotesToKick();
    static int32_t VotesNeeded(int32_t players) { return players < 4 ? 2 : players / 2 + 1; }
    void VoteKickPlayer(PlayerOnServer_Main* player);
    void SyncKick(PlayerOnServer_Main* player);
    void SyncVoteKick(uint64_t voter, uint64_t target);
    bool HasMyVoteForPlayer(uint64_t PlayerID);
    bool GetVoteKickForPlayer(uint64_t PlayerID, VoteKickContainer*& found);
    void VoteKickCommandReaded(const std::string& command, const std::string& arg);
    /// The player a "/votekick" argument names: an exact name first, then a part of one, both without
    /// case; never the local player and never for an empty argument.
    PlayerOnServer_Main* FindTarget(const std::string& arg);
    void UpdateVoteKick();

    // Remote calls --------------------------------------------------------------------------------
    void syncVoteKick(uint64_t voter, uint64_t target);
    void syncPlayerWantsToKick(uint64_t voter, uint64_t target);
    void syncNeedMoreVotesToKick(uint64_t target, int32_t needed, int32_t has);
    void syncPlayerKickedMessage(std::string name);
    void syncKick();

private:
    void OnAwake() override;
    void OnStart() override;
    bool IsMaster();
};

/// One row of the vote-kick page.
class VoteKickHelper : public Component {
public:
    static void Describe(Type<VoteKickHelper>& type);

    Ref<SceneObject> All;
    Ref<Transform> tr;
    Ref<Panel> Avatar;
    Ref<Label> Name;
    Ref<Label> Karma;
    Ref<SceneObject> VoteButton;
    Ref<PlayerOnServer_Main> Player;

    void Prepare(PlayerOnServer_Main* player);
    void Prepare(bool shown);
    void VoteKick();
};

/// The vote-kick page of the in-game menu: one row per registered player.
class VoteKickMenu : public Component {
public:
    static void Describe(Type<VoteKickMenu>& type);

    std::vector<Ref<VoteKickHelper>> Pool;
    Ref<SceneObject> PresetObject;
    Ref<Transform> Parrent;
    std::vector<Ref<PlayerOnServer_Main>> LastFrame_Playerlist;

    void Refresh();

private:
    void OnEnable() override;
};

}  // namespace vantrel
