/*
 * Keeps the shared state of one game room on the server and passes game packets between its
 * players. A packet body comes in through OnGamePacket, is decoded by its first byte, checked
 * against the sender's id, the master and the table of views, then sent on through output_ and,
 * where it must outlive the moment, stored. Join sends a new player his id pools and the room's
 * picture, then replays the stored messages, so that he reaches the state the others already have.
 * The views table and the buffer belong together: whatever destroys an object has to clean both.
 * Stored entries carry the scene id they were made under, which decides whether a joiner still
 * gets them.
 */
#include "server/GameRoom.h"

#include <algorithm>

#include "base/Log.h"
#include "game/network/wire/NetworkUtils.h"

namespace vantrel {
namespace {

// Sequenced delivery may lose a message but does not deliver an older one after a newer one, which
// suits calls that the next one replaces.
DeliveryMethod ReliableOrNot(bool reliable) {
    return reliable ? DeliveryMethod::ReliableOrdered : DeliveryMethod::Sequenced;
}

bool Unreliable(RpcTarget target) {
    return target == RpcTarget::AllUnreliable || target == RpcTarget::OtherUnreliable ||
           target == RpcTarget::OwnerUnreliable;
}

}  // namespace

// The count is clamped because the field holds one byte: 300 players would be written as 255,
// where a plain cast would give 44.
RoomData GameRoom::Record() const {
    RoomData record = data_;
    record.Players = static_cast<uint8_t>(std::min<std::size_t>(players_.size(), 255));
    return record;
}

bool GameRoom::Has(uint64_t playerID) const {
    return std::any_of(players_.begin(), players_.end(),
                       [&](const PlayerData& p) { return p.PlayerID == playerID; });
}

// The full state that room messages share. MasterClient is filled by looking master_ up among the
// players, so master_ has to be settled before this is called.
RoomMessage GameRoom::Picture() const {
    RoomMessage m;
    m.Room = Record();
    m.HasPlayersInfo = true;
    for (const auto& p : players_)
        if (p.PlayerID == master_) m.MasterClient = p;
    m.PlayersInRoom = players_;
    return m;
}

// The frame is written once and sent to each player. Leaving out the exception passes 0, which
// stands for nobody, so a player id must not be 0.
void GameRoom::SendToAll(const DataWriter& frame, uint64_t except) {
    for (const auto& p : players_)
        if (p.PlayerID != except) output_.Send(p.PlayerID, frame, DeliveryMethod::ReliableOrdered);
}

void GameRoom::Join(const PlayerData& player) {
    players_.push_back(player);
    // The join count rises with each entry and does not fall when someone leaves, so a pool number
    // is used once per room. OnInstantiate looks the number up again to check view ids.
    const uint32_t n = poolIndex_[player.PlayerID] = ++joins_;
    // The first player becomes master before the pools are built, because the scene pool carries
    // the master's id.
    if (players_.size() == 1) master_ = player.PlayerID;
    // Everyone gets the same scene pool, since anyone may become master; a player pool is never given out
    // again in this room, since scene-owned objects keep their creator's ids.
    const ViewIDPoolHandler scenePool{false, true, master_, 1, PoolWidth};
    // The first joiner has n = 1 and gets 10000 up to 20000, the second 20000 up to 30000; the
    // upper bound is checked as exclusive in OnInstantiate. Ids below 10000 are left to the scene.
    const ViewIDPoolHandler playerPool{false, false, player.PlayerID, PoolWidth * n, PoolWidth * (n + 1)};
    if (players_.size() == 1) {
        RoomCreatedPacket created;
        created.Room = Record();
        created.HasPlayersInfo = true;
        created.MasterClient = player;
        created.HasViewIDPoolHandlerInfo = true;
        created.SceneViewIDPool = scenePool;
        created.PlayerViewIDPool = playerPool;
        output_.Send(player.PlayerID, NetworkUtils::WriteData(ClientPacketType::RoomCreatedPacket, created),
                     DeliveryMethod::ReliableOrdered);
        // With nobody else in the room there is no one to tell, and the creator gets no replay.
        return;
    }
    RoomFoundPacket found;
    // The cast assigns just the shared base part; the pool and scene fields of the derived packet
    // are filled separately.
    static_cast<RoomMessage&>(found) = Picture();
    found.HasViewIDPoolHandlerInfo = true;
    found.SceneViewIDPool = scenePool;
    found.PlayerViewIDPool = playerPool;
    found.HasSceneIDPacket = true;
    found.SceneID = sceneID_;
    output_.Send(player.PlayerID, NetworkUtils::WriteData(ClientPacketType::RoomFound, found),
                 DeliveryMethod::ReliableOrdered);
    // The answer has to go out before the replay, since it carries the pools and the scene id.
    // Both it and the buffered reliable messages are sent ordered.
    Replay(player.PlayerID);
    OnPlayerConnectedPacket connected;
    static_cast<RoomMessage&>(connected) = Picture();
    connected.ChangedPlayer = player;
    // The joiner is left out, having received the same picture in his own answer.
    SendToAll(NetworkUtils::WriteData(ClientPacketType::OnPlayerConnectedPacket, connected), player.PlayerID);
}

void GameRoom::Leave(uint64_t playerID) {
    auto it = std::find_if(players_.begin(), players_.end(),
                           [&](const PlayerData& p) { return p.PlayerID == playerID; });
    if (it == players_.end()) return;
    // Copied before the erase, which ends the life of the element; the farewell message below
    // still needs the name and ids.
    const PlayerData leaver = *it;
    players_.erase(it);
    // The ids are gathered first because DestroyObject erases from views_, which must not happen
    // while it is being iterated.
    std::vector<uint32_t> objects;
    // Comparing object with id picks the first view of each instantiation, so an object with views
    // 10001 and 10002 is listed once, as 10001. Scene objects stay, since they pass to the next
    // master.
    for (const auto& [id, view] : views_)
        if (view.owner == playerID && !view.isScene && view.object == id) objects.push_back(id);
    for (uint32_t object : objects) DestroyObject(object);
    // The last player's departure ends here: there is no one to inform and no front() to make
    // master. LocalServer then removes the room.
    if (players_.empty()) return;
    if (master_ == playerID) {
        // Players are kept in join order, so the one who has been here longest takes over.
        master_ = players_.front().PlayerID;
        // The old master announced a scene but left before sending the level change, so the others
        // are still on the previous map. With scene 3 running and 4 announced, the id goes back to
        // 3; otherwise new instantiations from scene 3 would be refused.
        if (sceneAnnounced_) {
            sceneID_ = previousSceneID_;
            sceneAnnounced_ = false;
        }
        OnMasterClientSwitchedPacket switched;
        static_cast<RoomMessage&>(switched) = Picture();
        SendToAll(NetworkUtils::WriteData(ClientPacketType::OnMasterClientSwitchedPacket, switched));
    }
    // Sent after the switch, and its picture already names the new master and lacks the leaver.
    OnPlayerDisconnectedPacket left;
    static_cast<RoomMessage&>(left) = Picture();
    left.ChangedPlayer = leaver;
    SendToAll(NetworkUtils::WriteData(ClientPacketType::OnPlayerDisconnectedPacket, left));
}

// A null pointer means that this value stays as it is, so the name and the friend id can be
// changed one at a time.
void GameRoom::Rename(uint64_t playerID, const std::string* name, const std::string* friendID) {
    for (auto& p : players_) {
        if (p.PlayerID != playerID) continue;
        // Compared before the assignments below; a rename to the same value then costs no message
        // to the room.
        const bool changed = (name && *name != p.PlayerName) || (friendID && *friendID != p.FriendID);
        if (name) p.PlayerName = *name;
        if (friendID) p.FriendID = *friendID;
        if (!changed) return;
        UpdateRoomInfoPacket update;
        static_cast<RoomMessage&>(update) = Picture();
        SendToAll(NetworkUtils::WriteData(ClientPacketType::UpdateRoomInfoPacket, update));
        return;
    }
}

// Only the present master may hand the role on, to another player who is in the room. Views of
// scene objects need no update, because their owner is taken from master_ at each check.
void GameRoom::SwitchMaster(uint64_t sender, uint64_t newMaster) {
    if (sender != master_ || !Has(newMaster) || newMaster == master_) {
        Log::Warning("server: a master switch from {} to {} was refused", sender, newMaster);
        return;
    }
    master_ = newMaster;
    OnMasterClientSwitchedPacket switched;
    static_cast<RoomMessage&>(switched) = Picture();
    SendToAll(NetworkUtils::WriteData(ClientPacketType::OnMasterClientSwitchedPacket, switched));
}

void GameRoom::UpdateRecord(uint64_t sender, const RoomData& record) {
    if (sender != master_) {
        Log::Warning("server: player {} is not the master and may not change room '{}'", sender, data_.Name);
        return;
    }
    // Just these three fields are taken from the master's record. The GUID, by which the server
    // finds the room, and the address and port stay as the server set them.
    data_.Name = record.Name;
    data_.MaxPlayers = record.MaxPlayers;
    data_.Data = record.Data;
    UpdateRoomInfoPacket update;
    static_cast<RoomMessage&>(update) = Picture();
    SendToAll(NetworkUtils::WriteData(ClientPacketType::UpdateRoomInfoPacket, update));
}

// Works out who receives a call or custom data. The result has no duplicates, and an empty list
// means that nothing is sent.
std::vector<uint64_t> GameRoom::Route(uint64_t sender, RpcTarget target, bool isScene, uint64_t owner,
                                      const std::vector<uint64_t>& listed, bool custom) const {
    std::vector<uint64_t> to;
    // Ids from a packet may name players who have left or may repeat, so both are filtered here.
    const auto add = [&](uint64_t id) {
        if (Has(id) && std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
    };
    switch (target) {
        case RpcTarget::AllBuffered:
        case RpcTarget::All:
        case RpcTarget::AllUnreliable:
        case RpcTarget::Other:
        case RpcTarget::OtherBuffered:
        case RpcTarget::OtherUnreliable:
            // The All targets leave the sender out just like the Other targets; a sender who wants
            // his own message back has to use AllViaServer.
            for (const auto& p : players_)
                if (p.PlayerID != sender) to.push_back(p.PlayerID);
            break;
        case RpcTarget::AllViaServer:
            for (const auto& p : players_) to.push_back(p.PlayerID);
            break;
        case RpcTarget::MasterClient:
            add(master_);
            break;
        case RpcTarget::Owner:
        case RpcTarget::OwnerUnreliable:
            // Custom data has no view and so no owner but its sender, who gets it back. For a
            // scene view the current master stands in for the owner, whoever created it.
            add(custom ? sender : (isScene ? master_ : owner));
            break;
        case RpcTarget::PlayerIDs:
            // With player 9 sending to the list 5, 5, 9, the result is 5 alone.
            for (uint64_t id : listed)
                if (id != sender) add(id);
            break;
    }
    return to;
}

void GameRoom::SendPacket(uint64_t to, const Packet& packet, DeliveryMethod method) {
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            // The type byte follows from the alternative that the variant holds, with RPCPacket as
            // the fallback. A new alternative in Packet needs its own line here, or it would go
            // out marked as an RPC.
            GamePacketType type = GamePacketType::RPCPacket;
            if constexpr (std::is_same_v<T, InstantiatePacket>) type = GamePacketType::InstantiatePacket;
            if constexpr (std::is_same_v<T, RegisterSyncViewPacket>)
                type = GamePacketType::RegisterSyncViewPacket;
            if constexpr (std::is_same_v<T, DestroyPacket>) type = GamePacketType::DestroyPacket;
            if constexpr (std::is_same_v<T, CustomDataPacket>) type = GamePacketType::CustomDataPacket;
            output_.Send(to, NetworkUtils::WriteData(type, p), method);
        },
        packet);
}

// Tells the room of a packet the server has accepted. Passing 0 as the exception includes the
// sender, who then gets his own request back as confirmation.
void GameRoom::Relay(GamePacketType type, const auto& packet, uint64_t except) {
    const DataWriter frame = NetworkUtils::WriteData(type, packet);
    for (const auto& p : players_)
        if (p.PlayerID != except) output_.Send(p.PlayerID, frame, DeliveryMethod::ReliableOrdered);
}

void GameRoom::Replay(uint64_t to) {
    // The level change comes first: it makes the joiner load the map before anything is created on it.
    const uint32_t scene = main_ ? main_->sceneID : sceneID_;
    // The packet is copied so that the stored one keeps its sender, and the copy names the current
    // master, who may have changed since. The std::get relies on OnCustomData being the one place
    // that fills main_.
    if (main_) {
        Packet packet = main_->packet;
        std::get<CustomDataPacket>(packet).PlayerID = master_;
        SendPacket(to, packet, main_->method);
    }
    for (const Entry& entry : buffer_) {
        // The scene of the last level change decides, not the announced one. If the map of scene 2
        // was loaded and 3 is merely announced, the joiner loads 2 and gets the entries of 2.
        if (entry.sceneID != scene) continue;
        Packet packet = entry.packet;
        // Scene objects belong to whoever is master now; a registration from anyone else is ignored.
        if (auto* reg = std::get_if<RegisterSyncViewPacket>(&packet)) reg->PlayerID = master_;
        if (auto* inst = std::get_if<InstantiatePacket>(&packet))
            for (auto& c : inst->Containers)
                if (c.isScene) c.PlayerID = master_;
        SendPacket(to, packet, entry.method);
    }
}

// Removes matching calls and leaves instantiations, registrations, destroys and custom data alone,
// whatever the predicate says of them.
void GameRoom::DropCalls(const std::function<bool(const Entry&)>& which) {
    buffer_.remove_if(
        [&](const Entry& e) { return std::holds_alternative<RPCPacket>(e.packet) && which(e); });
}

// Forgets the whole object that a view belongs to, in both the table and the buffer. It sends
// nothing; telling the players is up to the caller. An unknown id is ignored.
void GameRoom::DestroyObject(uint32_t viewID) {
    auto it = views_.find(viewID);
    if (it == views_.end()) return;
    const uint32_t object = it->second.object;
    if (object == 0) {
        // A view placed in the map: its calls go, its registration stays, and late joiners remove it too.
        DropCalls([&](const Entry& e) { return e.view == viewID; });
        return;
    }
    // Any view of an object leads to all of them: destroying 10002 from an instantiation of 10001
    // and 10002 removes both.
    std::vector<uint32_t> ids;
    for (const auto& [id, view] : views_)
        if (view.object == object) ids.push_back(id);
    // Instantiated: the ids are reused at once, so nothing of the object may stay in the buffer.
    buffer_.remove_if([&](const Entry& e) {
        // OnInstantiate files the entry under the object's first view id, so that id is enough to
        // find it.
        if (std::holds_alternative<InstantiatePacket>(e.packet)) return e.view == object;
        return std::holds_alternative<RPCPacket>(e.packet) &&
               std::find(ids.begin(), ids.end(), e.view) != ids.end();
    });
    for (uint32_t id : ids) views_.erase(id);
}

// The sender id comes from the connection. In the switch, a return ends the handling, while a
// break means that the sender lacks the right and leads to the warning at the end.
void GameRoom::OnGamePacket(uint64_t sender, std::span<const uint8_t> body) {
    DataReader reader(body);
    const auto type = static_cast<GamePacketType>(reader.GetByte());
    const bool isMaster = sender == master_;
    switch (type) {
        case GamePacketType::RPCPacket:
            return OnRpc(sender, body, reader);
        case GamePacketType::InstantiatePacket: {
            InstantiatePacket p;
            p.Deserialize(reader);
            return OnInstantiate(sender, std::move(p));
        }
        case GamePacketType::RegisterSyncViewPacket: {
            RegisterSyncViewPacket p;
            p.Deserialize(reader);
            return OnRegister(sender, std::move(p));
        }
        case GamePacketType::DestroyPacket: {
            DestroyPacket p;
            p.Deserialize(reader);
            return OnDestroy(sender, p);
        }
        case GamePacketType::DestroyAllPacket: {
            DestroyAllPacket p;
            p.Deserialize(reader);
            if (!isMaster) break;
            // Gathered before anything is destroyed, as DestroyObject changes views_. The flag
            // remembers which views were placed in the map, since those need a further entry
            // below.
            std::vector<std::pair<uint32_t, bool>> ids;  // view, placed in the map
            for (const auto& [id, view] : views_) {
                if (view.object == id && (p.IncludeScene || !view.isScene)) ids.emplace_back(id, false);
                if (view.object == 0 && p.IncludeScene) ids.emplace_back(id, true);
            }
            for (auto [id, placed] : ids) {
                DestroyObject(id);
                // A placed view's registration stays in the buffer, so a destroy is stored behind
                // it: a late joiner first registers the view and then removes it, as the others
                // did.
                if (placed)
                    buffer_.push_back(
                        {sender, id, sceneID_, DeliveryMethod::ReliableOrdered, DestroyPacket{id, true}});
            }
            // The exception 0 sends it to the master as well.
            return Relay(type, p, 0);
        }
        case GamePacketType::RemoveRPCsPacket: {
            RemoveRPCsPacket p;
            p.Deserialize(reader);
            if (p.Type == RemoveRPCsType::OnView) {
                auto it = views_.find(p.ViewID);
                if (it == views_.end()) return;
                // Scene views count as the master's own, even when a former master created them.
                const uint64_t owner = it->second.isScene ? master_ : it->second.owner;
                if (!isMaster && sender != owner) break;
                return DropCalls([&](const Entry& e) { return e.view == p.ViewID; });
            }
            if (p.Type != RemoveRPCsType::AllPlayerRPCs || (!isMaster && sender != p.Player.PlayerID)) break;
            // Matched by the connection that made the call, so this also covers his calls on views
            // he does not own.
            return DropCalls([&](const Entry& e) { return e.sender == p.Player.PlayerID; });
        }
        case GamePacketType::ClearPlayerPacket: {
            ClearPlayerPacket p;
            p.Deserialize(reader);
            if (!isMaster && sender != p.PlayerID) break;
            // The same choice as in Leave: his own objects go and scene objects stay. The player
            // himself remains in the room.
            std::vector<uint32_t> objects;
            for (const auto& [id, view] : views_)
                if (view.owner == p.PlayerID && !view.isScene && view.object == id) objects.push_back(id);
            for (uint32_t object : objects) DestroyObject(object);
            return Relay(type, p, 0);
        }
        case GamePacketType::CustomDataPacket: {
            CustomDataPacket p;
            p.Deserialize(reader);
            return OnCustomData(sender, std::move(p));
        }
        case GamePacketType::ClearCustomDataPacket: {
            ClearCustomDataPacket p;
            p.Deserialize(reader);
            // This concerns the list alone; the level change in main_ is kept apart and stays.
            buffer_.remove_if([&](const Entry& e) {
                const auto* c = std::get_if<CustomDataPacket>(&e.packet);
                return c && c->Key == p.Key;
            });
            return;
        }
        case GamePacketType::SceneIDPacket: {
            SceneIDPacket p;
            p.Deserialize(reader);
            if (!isMaster) break;
            // Not relayed: the others take the new id from the level change itself.
            if (p.SceneID != sceneID_) {
                // The old id is kept until the level change arrives, so that Leave can go back to
                // it. Announcing the current id again changes nothing and so does not overwrite
                // it.
                previousSceneID_ = sceneID_;
                sceneID_ = p.SceneID;
                sceneAnnounced_ = true;
            }
            return;
        }
        case GamePacketType::RequestSceneIDPacket:
            output_.Send(sender,
                         NetworkUtils::WriteData(GamePacketType::SceneIDPacket, SceneIDPacket{sceneID_}),
                         DeliveryMethod::ReliableOrdered);
            return;
        case GamePacketType::ClearOldSceneBufferPacket: {
            ClearOldSceneBufferPacket p;
            p.Deserialize(reader);
            if (!isMaster) break;
            // Every kind of entry of that scene goes, not just calls. The views that an entry
            // created leave the table with it, so OnRpc no longer stores calls for them. Erasing
            // inside the predicate works because remove_if tests each entry once.
            buffer_.remove_if([&](const Entry& e) {
                if (e.sceneID != p.SceneID) return false;
                if (std::holds_alternative<InstantiatePacket>(e.packet)) {
                    for (const auto& c : std::get<InstantiatePacket>(e.packet).Containers)
                        views_.erase(c.ViewID);
                } else if (std::holds_alternative<RegisterSyncViewPacket>(e.packet)) {
                    views_.erase(e.view);
                }
                return true;
            });
            return;
        }
        case GamePacketType::CloseConnectionPacket: {
            CloseConnectionPacket p;
            p.Deserialize(reader);
            if (!isMaster) break;
            // The master cannot remove himself this way. The connection is ended later, which
            // leaves time for messages already on their way to him.
            if (Has(p.Player.PlayerID) && p.Player.PlayerID != sender) output_.KickLater(p.Player.PlayerID);
            return;
        }
        default:
            Log::Warning("server: unknown game packet {} from player {}", static_cast<int>(type), sender);
            return;
    }
    Log::Warning("server: player {} may not send {}", sender, GamePacketTypeName(type));
}

void GameRoom::OnRpc(uint64_t sender, std::span<const uint8_t> body, DataReader& reader) {
    RPCPacket p;
    p.Deserialize(reader);
    const DeliveryMethod method = ReliableOrNot(!Unreliable(p.Target));
    // The body goes on as it came.
    DataWriter bodyCopy;
    // The body still begins with its type byte, as the reader moves its own position and not the
    // span, so it can be framed again without writing the packet anew.
    bodyCopy.PutRaw(body);
    const DataWriter frame =
        NetworkUtils::WriteFrame(static_cast<uint8_t>(ClientPacketType::GameDataPacket), bodyCopy);
    for (uint64_t to : Route(sender, p.Target, p.IsScene, p.PlayerID, p.TargetPlayerIDs, false))
        output_.Send(to, frame, method);
    const bool buffered = p.Target == RpcTarget::AllBuffered || p.Target == RpcTarget::OtherBuffered;
    // A call is stored only for a view the room knows, since DestroyObject finds stored calls
    // through that table. The view id is read before p is moved, as braces evaluate from left to
    // right.
    if (buffered && views_.contains(p.ViewID))
        buffer_.push_back({sender, p.ViewID, sceneID_, method, std::move(p)});
}

// Accepts an object only when all its view ids lie in the sender's own pool, then records the
// views, tells the others and stores the packet for late joiners.
void GameRoom::OnInstantiate(uint64_t sender, InstantiatePacket p) {
    const uint32_t n = poolIndex_[sender];
    const bool ownIds =
        !p.Containers.empty() && std::all_of(p.Containers.begin(), p.Containers.end(), [&](auto& c) {
            // For the second player to join, n is 2 and the ids 20000 to 29999 pass. Objects of
            // the scene use their creator's pool too.
            return c.ViewID >= PoolWidth * n && c.ViewID < PoolWidth * (n + 1);
        });
    // The scene check drops instantiations that were sent before their sender had followed a
    // change of scene.
    if (p.SceneID != sceneID_ || p.PlayerID != sender || !ownIds) {
        Log::Warning("server: dropped an instantiation of player {} (scene {}, room scene {})", sender,
                     p.SceneID, sceneID_);
        return;
    }
    // The first id names the object as a whole; DestroyObject, Leave and the buffer all go by it.
    const uint32_t object = p.Containers.front().ViewID;
    for (const auto& c : p.Containers) views_[c.ViewID] = View{sender, c.isScene, object};
    // Relayed before the packet is moved into the buffer, which would leave p without its
    // contents.
    Relay(GamePacketType::InstantiatePacket, p, sender);
    buffer_.push_back({sender, object, sceneID_, DeliveryMethod::ReliableOrdered, std::move(p)});
}

void GameRoom::OnRegister(uint64_t sender, RegisterSyncViewPacket p) {
    if (sender != master_) {
        Log::Warning("server: player {} is not the master and may not register view {}", sender, p.ViewID);
        return;
    }
    // An existing view keeps its record, so registering a view again does not turn an instantiated
    // one into a placed one. The object id 0 marks the view as part of the map.
    if (!views_.contains(p.ViewID)) views_[p.ViewID] = View{sender, true, 0};
    Relay(GamePacketType::RegisterSyncViewPacket, p, sender);
    buffer_.push_back({sender, p.ViewID, sceneID_, DeliveryMethod::ReliableOrdered, std::move(p)});
}

void GameRoom::OnDestroy(uint64_t sender, const DestroyPacket& p) {
    auto it = views_.find(p.ViewID);
    if (it == views_.end()) {
        Log::Warning("server: player {} destroys unknown view {}", sender, p.ViewID);
        return;
    }
    const uint64_t owner = it->second.isScene ? master_ : it->second.owner;
    if (sender != owner) {
        Log::Warning("server: player {} may not destroy view {}", sender, p.ViewID);
        return;
    }
    // Read before DestroyObject, which erases the record of an instantiated view and leaves the
    // iterator invalid.
    const bool placed = it->second.object == 0;
    DestroyObject(p.ViewID);
    // Stored after the registration, which stays, so that the replay runs in the same order. An
    // instantiated object needs no such entry, because its instantiation has gone from the buffer.
    if (placed) buffer_.push_back({sender, p.ViewID, sceneID_, DeliveryMethod::ReliableOrdered, p});
    Relay(GamePacketType::DestroyPacket, p, sender);
}

void GameRoom::OnCustomData(uint64_t sender, CustomDataPacket p) {
    // The id in the packet is replaced by that of the connection, so receivers see who really sent
    // it.
    p.PlayerID = sender;
    const DeliveryMethod method = ReliableOrNot(p.IsReliable);
    const DataWriter frame = NetworkUtils::WriteData(GamePacketType::CustomDataPacket, p);
    for (uint64_t to : Route(sender, p.Target, false, sender, p.TargetPlayerIDs, true))
        output_.Send(to, frame, method);
    if (p.IsMainInBuffer) {
        // The level change has arrived, so the announced scene now holds even if the master
        // leaves.
        sceneAnnounced_ = false;
        // There is one such message at a time, and a newer one replaces it. It takes the current
        // scene id, so the announcement has to come before it for Replay to choose the right
        // entries.
        main_ = Entry{sender, 0, sceneID_, method, std::move(p)};
    } else if (p.AddToBuffer) {
        buffer_.push_back({sender, 0, sceneID_, method, std::move(p)});
    }
}

}  // namespace vantrel
