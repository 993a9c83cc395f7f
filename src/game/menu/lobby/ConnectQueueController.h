#pragma once
// Joining a chosen room: a password room asks for its password, a full room offers a waiting queue,
// any other room is joined at once. OnJoined completes every join: the room's master announces the
// level with "LevelChange", and every client that takes it from the master loads the map.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

class InputField;
class SceneObject;

/// The join flow behind a listed room.
class ConnectQueueController : public Component {
public:
    static void Describe(Type<ConnectQueueController>& type);

    Ref<SceneObject> EnterToQueue, YouAreInQueue, PasswordRequired;
    Ref<InputField> PasswordField;
    Ref<SceneObject> WrongPassword;
    bool AlreadyInQueue = false;
    RoomData thisRoom;
    bool PasswordEnabled = false;

    void Connect(const RoomData& room);
    void CheckPassword();
    void CloseEnterPassword();
    void DisableCheckPassword();
    void OpenInQueue();
    void CloseEnterToQueue();
    void ExitFromQueque() { AlreadyInQueue = false; }

private:
    void OnAwake() override { Reset(); }
    void OnDisable() override { Reset(); }
    void Reset();
    Routine Queue();
};

/// The 12 bytes of "LevelChange": scene id, game-mode type and map index, little-endian.
struct LevelChange {
    uint32_t SceneID = 0;
    int32_t Gamemode = 0;
    int32_t Map = 0;
    std::vector<uint8_t> Encode() const;
    /// None unless exactly 12 bytes.
    static std::optional<LevelChange> Decode(const std::vector<uint8_t>& data);
};

/// Completes a join in the menu: announces the level as master and loads the map it names.
class OnJoined : public Component {
public:
    static void Describe(Type<OnJoined>& type);
    void JoinedRoom();
    void OnCustomDataReaded(const std::string& Key, uint64_t FromPlayer, const std::vector<uint8_t>& Data);
    void UpdatePlayerInfo();
    /// False, with the reason logged, for a map that no mode offers; map 1000 is a user map.
    static bool CanLoad(int Gamemode, int Map);
    void DoLoading(int Gamemode, int Map);

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace vantrel
