#pragma once
// What the network engine asks of its two server connections. The load-balancer and game-server
// clients provide these; the engine's tests provide scripted stand-ins.
//
// The clients report back on the network thread through VantrelNetworkBackground: the ping,
// connected and disconnected raisers; SetRoomList, ClearRoomList and UpdateFriendsInfo; ConnectToGS
// with a found or created room; ApplyRoomAnswer for the game server's room answer;
// AddGamePacketToQueue for each decoded game packet; AddRoomNotice for the master switch, a player
// joining or leaving and a room update, so that they keep their place among the game packets; and
// GameServerDisconnectionWork when the game-server connection ends.
#include <cstdint>
#include <string>
#include <vector>

#include "game/network/wire/DataWriter.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

/// The part both connections share. Called on both threads; implementations guard their own state.
class ServerLink {
public:
    virtual ~ServerLink() = default;
    /// A peer exists and is connecting or connected.
    virtual bool IsConnected() const = 0;
    /// The id the server gave on accepting the join; 0 before.
    virtual uint64_t PlayerID() const = 0;
    virtual std::string UniqueGUID() const = 0;
    /// Half the average round trip, in milliseconds; 0 without a peer.
    virtual int Ping() const = 0;
    /// Seconds from 0001-01-01 to the peer's estimate of the server's UTC clock; 0 without a peer.
    virtual double RemoteTime() const = 0;
    virtual void SetPlayerName(const std::string& name) = 0;
    virtual void SetFriendID(const std::string& friendID) = 0;
    /// Queues one framed datagram.
    virtual void SendData(DataWriter frame, bool reliable) = 0;
    virtual void Disconnect() = 0;
    /// Network thread: sends the queued datagrams.
    virtual void SendStep() = 0;
    /// Network thread: runs the transport's callbacks.
    virtual void Poll() = 0;
    /// Drops the connection for good, sending its disconnect first.
    virtual void Stop() = 0;
};

/// The load balancer's lobby requests.
class LoadBalancerLink : public ServerLink {
public:
    virtual void Connect(const std::string& address, int port, const std::string& key) = 0;
    virtual void CreateRoom(const std::string& name, const std::vector<KeyValueSetting>& data,
                            uint8_t maxPlayers) = 0;
    virtual void JoinRoom(const RoomData& room) = 0;
    virtual void JoinOrCreateRoom(const RoomData& room) = 0;
    virtual void RequestRoomList() = 0;
    virtual void RequestFriends(const std::vector<std::string>& friendIDs) = 0;
};

/// The game server that holds the room.
class GameServerLink : public ServerLink {
public:
    /// Starts a connection to the room's game server; it joins or creates the room there.
    virtual bool CreateConnection(const RoomData& room, const std::string& key) = 0;
    /// Leaving is disconnecting, with the reason "Disconnect on user request.".
    virtual void LeaveRoom() = 0;
    /// Forgets the player id and GUID once the room is left.
    virtual void ClearIdentity() = 0;
};

}  // namespace vantrel
