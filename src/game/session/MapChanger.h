#pragma once
// The map vote: early-change requests, the five-option vote panel, the tally on the master and the
// "LevelChange" message that moves every client to the next map.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GamemodeDB.h"
#include "game/core/RecordTraits.h"
#include "game/session/GameMode_Base.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Label;
class Panel;
class Translator;
class VoteMapController;
class MapChangeAvatar;

/// One option slot of the vote panel.
struct VoteObject {
    Ref<SceneObject> MainObject;
    /// Blinks on the winner.
    Ref<SceneObject> Victory;
    Ref<VoteMapController> Controller;
    GamemodeMapDB Map;
    std::vector<uint64_t> PlayerIds;
    bool Enabled = false;

    /// Drops voters who left the room, then counts the rest.
    int32_t howMuchVote();
    void UpdateVote();
    void SetData(const GamemodeMapDB& map);
    static const std::vector<RecordMember<VoteObject>>& Members();
};

template <>
struct FieldTraits<VoteObject> : RecordTraits<VoteObject> {};

/// The map scene's singleton for changing the map.
class MapChanger : public GameMode_Base {
public:
    static void Describe(Type<MapChanger>& type);

    static inline Ref<MapChanger> instance;
    static MapChanger* Instance() { return instance.Get(); }

    /// The largest number of maps offered.
    static constexpr int MaxOptions = 5;
    /// Seconds the vote runs.
    static constexpr int VoteSeconds = 10;

    Ref<SceneObject> All;
    std::vector<VoteObject> Votes;
    Ref<Label> LastTime;
    Ref<Panel> LastTimeFill;
    bool HasMyVote = false;
    int32_t MapsToChange = 0;
    bool LoadStarted = false;
    bool thisPlayerVoted = false;
    Ref<Translator> YouVoted, PlayerVoted, YouAlreadyVoted, MapWillChangedInNextRound, Info_RTVCommand;
    std::vector<uint64_t> PlayersVoted;
    Ref<AudioSource> Source;
    Ref<AudioClip> Beep;
    std::vector<GamemodeMapDB> SelectMapList;
    int32_t VictoryMap = -1;
    std::string TargetMap;

    bool MapChangeInProgress() const { return mapChangeInProgress_; }

    void RockTheVote();
    void StartMapChange();
    void ChangeMyVote(int32_t mapID, int32_t howMuch);
    std::vector<GamemodeMapDB> FindRandomMaps();
    std::string FindLocalMapName(const std::string& GlobalName);
    GamemodeMapDB* FindLocalMap(const std::string& GlobalName);
    int32_t FindLocalMapID(const std::string& GlobalName, std::string& FileInfo);
    static int32_t getGamemodeID();
    static int32_t getMapID();
    void DoChangeMap();
    void OnCustomDataReaded(const std::string& Key, uint64_t FromPlayer, const std::vector<uint8_t>& Data);
    /// False when the map cannot be loaded.
    bool DoLoading(int32_t Gamemode, int32_t Map);
    void RTVCommandReaded(const std::string& command, const std::string& arg);

    // Remote calls --------------------------------------------------------------------------------
    void SyncPlayerRTVVote(uint64_t playerID);
    void SyncMapWillChanged();
    void SyncMapChangeStart(std::vector<std::string> maps);
    void SyncMapChangeStartOne(std::string map);
    void SyncVote(int32_t option, int32_t howMuch, uint64_t voter);
    void SyncChangeTime(std::string seconds);
    void SyncShow(int32_t option);

    void ReadyToChangeMasterClient(uint64_t newPlayer) override;
    void PlayerDisconnected() override;

    /// The winning option: a random one when no shown option has a vote, else the last of the highest.
    static int32_t Tally(const std::vector<int32_t>& counts, const std::vector<bool>& enabled, int32_t shown,
                         int32_t randomOption);
    /// Early change: more than half the room asks.
    static bool EnoughRequests(int32_t requests, int32_t roomSize) { return roomSize / 2 < requests; }

protected:
    void AwakeMe() override;
    void StartMe() override;
    void OnDestroy() override;

private:
    Routine WaitSelectTime();
    Routine Lockmouse();
    Routine UpdateVictory(int32_t id);
    /// Counts the requests of ids still in the room, each once.
    int32_t LiveRequests() const;
    bool IsMaster();
    void LeaveForMenu(const std::string& why);
    bool mapChangeInProgress_ = false;
};

/// The button of one option: casts or withdraws the local vote and shows the count.
class VoteMapController : public Component {
public:
    static void Describe(Type<VoteMapController>& type);

    int32_t myID = 0;
    Ref<MapChanger> Changer;
    bool myVoted = false;
    Ref<SceneObject> MyOverdraw;
    Ref<Label> VoteText;
    Ref<Label> MapName;
    Ref<Panel> Icon;

    void Vote();
    void SetHighlight(bool on);

private:
    void OnAwake() override;
};

/// The voters' avatars beside one option.
class AvatarVoteController : public Component {
public:
    static void Describe(Type<AvatarVoteController>& type);

    Ref<SceneObject> Preset;
    Ref<Transform> Parrent;
    std::vector<Ref<MapChangeAvatar>> Pool;
    Ref<MapChanger> Changer;
    int32_t myID = 0;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
