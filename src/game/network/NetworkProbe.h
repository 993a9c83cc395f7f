#pragma once
// A developer's probe of the network engine for play-throughs: actions that connect, make or join a
// room, network-instantiate a template and send a call, and state that shows what arrived. No game
// content places it; a test scene does.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

/// Drives the engine from the test driver's "call" and shows its state to "get".
class NetworkProbe final : public Component {
public:
    static void Describe(Type<NetworkProbe>& type);

    void Connect();
    void CreateRoom(std::string name);
    void JoinFirstRoom();
    void Spawn(std::string resource);
    /// On an instantiated copy that this player owns: sends the text to everybody, buffered.
    void Say(std::string text);
    void Hear(std::string text);
    /// On the owned copy: "Target text", or "PlayerIDs:2,3 text"; the copies that run it log the text.
    void SayTo(std::string targetAndText);
    void HearLogged(std::string text);
    void CreateRoomOfTwo(std::string name);
    void Leave();
    /// Destroys the copies this player owns, on every player.
    void Despawn();
    /// On the owned copy: sends that many buffered calls, as a long-lived room gathers them.
    void Flood(int count);
    /// A hostile player: that many random operations on the room. Each calls a remote method of a
    /// random view with random and extreme arguments of the declared kinds to a random target, sends
    /// random custom data, or instantiates or destroys at random.
    void Storm(int count);

private:
    void OnUpdate() override;

    bool Connected = false;
    bool InRoom = false;
    int Rooms = 0;
    int Players = 0;
    uint64_t PlayerID = 0;
    std::string Heard;
    int HeardCount = 0;
    std::string HeardLog;
    bool IsMaster = false;
    /// What the storm instantiates; names that are not templates belong in it too.
    std::vector<std::string> StormTemplates;
    int StormSeed = 1;
    int StormCalls = 0;

    void StormCall(class VantrelSyncView& view);
    std::vector<uint8_t> StormBytes(std::size_t count);

    int frames_ = 0;
    std::mt19937 random_;
    bool seeded_ = false;
};

}  // namespace vantrel
