/*
 * Lets a test driver operate the network engine and read back what happened. The probe placed in
 * the scene has no VantrelSyncView and opens the session: connect, create or join a room, then
 * spawn a template over the network. The spawned copies carry a view, and the owner's copy sends
 * calls that run Hear or HearLogged on the receiving copies. Those two methods record what
 * arrived, while OnUpdate copies the engine's connection and room state into plain fields each
 * frame. Storm runs from the placed probe and mixes random calls, spawns, removals and custom
 * data, with its randomness drawn from one seeded generator.
 */
#include "game/network/NetworkProbe.h"

#include <bit>
#include <limits>
#include <sstream>

#include "engine/scene/SceneObject.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

// The names given here are the ones by which the members are reached from outside. Hear and
// HearLogged are registered as remote methods, which Say, SayTo and Flood need for their calls,
// and which also lets StormCall draw them.
void NetworkProbe::Describe(Type<NetworkProbe>& type) {
    type.Action("Connect", &NetworkProbe::Connect);
    type.Action("CreateRoom", &NetworkProbe::CreateRoom);
    type.Action("JoinFirstRoom", &NetworkProbe::JoinFirstRoom);
    type.Action("Spawn", &NetworkProbe::Spawn);
    type.Action("Say", &NetworkProbe::Say);
    type.Rpc<&NetworkProbe::Hear>("Hear");
    type.Action("SayTo", &NetworkProbe::SayTo);
    type.Action("CreateRoomOfTwo", &NetworkProbe::CreateRoomOfTwo);
    type.Action("Leave", &NetworkProbe::Leave);
    type.Action("Despawn", &NetworkProbe::Despawn);
    type.Rpc<&NetworkProbe::HearLogged>("HearLogged");
    type.Action("Flood", &NetworkProbe::Flood);
    type.Action("Storm", &NetworkProbe::Storm);
    type.Field("StormTemplates", &NetworkProbe::StormTemplates);
    type.Field("StormSeed", &NetworkProbe::StormSeed);
    type.State("StormCalls", &NetworkProbe::StormCalls);
    type.State("HeardLog", &NetworkProbe::HeardLog);
    type.State("IsMaster", &NetworkProbe::IsMaster);

    type.State("Connected", &NetworkProbe::Connected);
    type.State("InRoom", &NetworkProbe::InRoom);
    type.State("Rooms", &NetworkProbe::Rooms);
    type.State("Players", &NetworkProbe::Players);
    type.State("PlayerID", &NetworkProbe::PlayerID);
    type.State("Heard", &NetworkProbe::Heard);
    type.State("HeardCount", &NetworkProbe::HeardCount);
}

// The actions act on the probe placed in the scene; copies made over the network only listen.
void NetworkProbe::Connect() {
    // A view on the same object marks a networked copy. The same test opens the other session
    // actions, so a call that reaches a copy does nothing.
    if (GetComponent<VantrelSyncView>()) return;
    const SyncViewDatabase* settings = VantrelNetwork::SyncViewDatabase();
    if (!settings) return;
    // The name is set before connecting, so that it is known by the time the connection starts.
    VantrelNetwork::SetPlayerName(Owner().Name());
    VantrelNetwork::ConnectToLB(settings->ServerAddress, settings->ServerPort, settings->GameKey);
}

void NetworkProbe::CreateRoom(std::string name) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::CreateRoom(name, {{"version", "1"}}, 4);
}

void NetworkProbe::JoinFirstRoom() {
    if (GetComponent<VantrelSyncView>()) return;
    // Uses the room list as last received. If none has arrived yet the action does nothing and has
    // to be called again.
    const auto rooms = VantrelNetwork::GetRoomList();
    if (!rooms.empty()) VantrelNetwork::JoinRoom(rooms.front());
}

void NetworkProbe::Spawn(std::string resource) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::Instantiate(resource, {0, 1, 0}, {});
}

void NetworkProbe::Say(std::string text) {
    VantrelSyncView* view = GetComponent<VantrelSyncView>();
    // Only the owner's copy may send, so the same action on another player's copy has no effect.
    if (view && view->IsMine()) view->RPC<&NetworkProbe::Hear>(GetType(), RpcTarget::AllBuffered, text);
}

void NetworkProbe::Hear(std::string text) {
    // Only the latest text is kept, and the counter shows how many calls came in, even if two
    // carried the same text.
    Heard = std::move(text);
    ++HeardCount;
}

void NetworkProbe::SayTo(std::string targetAndText) {
    VantrelSyncView* view = GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return;
    // The text starts after the first space: "All hello there" gives the target "All" and the text
    // "hello there". Without a space the whole input is the target and the text is empty.
    const auto space = targetAndText.find(' ');
    const std::string target = targetAndText.substr(0, space);
    const std::string text = space == std::string::npos ? std::string() : targetAndText.substr(space + 1);
    if (target.starts_with("PlayerIDs:")) {
        std::vector<uint64_t> ids;
        // Skips the ten characters of "PlayerIDs:", so "PlayerIDs:2,3 hi" yields the IDs 2 and 3.
        // The items must be decimal numbers, because std::stoull throws on anything else.
        std::stringstream list(target.substr(10));
        for (std::string id; std::getline(list, id, ',');) ids.push_back(std::stoull(id));
        view->RPC<&NetworkProbe::HearLogged>(GetType(), ids, text);
        return;
    }
    // Finds the target by comparing the input with the name of each enum value from 0 through
    // PlayerIDs. An unknown name matches none and sends nothing.
    for (int t = 0; t <= static_cast<int>(RpcTarget::PlayerIDs); ++t)
        if (RpcTargetName(static_cast<RpcTarget>(t)) == target)
            return view->RPC<&NetworkProbe::HearLogged>(GetType(), static_cast<RpcTarget>(t), text);
}

void NetworkProbe::HearLogged(std::string text) {
    // Appends instead of replacing, so the order and repetition of calls stay visible: "a" and
    // then "b" leave "a;b;".
    HeardLog += text + ";";
}

void NetworkProbe::CreateRoomOfTwo(std::string name) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::CreateRoom(name, {{"version", "1"}}, 2);
}

void NetworkProbe::Leave() {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::LeaveRoom();
}

void NetworkProbe::Despawn() {
    if (GetComponent<VantrelSyncView>()) return;
    // Searches all views because this runs on the placed probe, not on the copies. Testing for a
    // NetworkProbe spares the player's other networked objects.
    for (VantrelSyncView* view : VantrelNetwork::FindViews())
        if (view->IsMine() && view->GetComponent<NetworkProbe>()) VantrelNetwork::Destroy(view);
}

void NetworkProbe::Flood(int count) {
    VantrelSyncView* view = GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return;
    for (int i = 0; i < count; ++i)
        view->RPC<&NetworkProbe::Hear>(GetType(), RpcTarget::AllBuffered, "flood " + std::to_string(i));
}

std::vector<uint8_t> NetworkProbe::StormBytes(std::size_t count) {
    // Extremes come up often: all bits clear or set, sign bits, and the bytes of NaN and infinity.
    static constexpr uint8_t Edges[] = {0x00, 0xFF, 0x7F, 0x80, 0xC0, 0x01};
    std::vector<uint8_t> bytes(count);
    std::uniform_int_distribution<int> pick(0, 9), byte(0, 255);
    for (uint8_t& b : bytes) {
        const int p = pick(random_);
        const auto any = static_cast<std::size_t>(byte(random_));
        // Four draws in ten take an edge byte, the rest keep the random one. For example, 255 % 6
        // is 3, which picks 0x80.
        b = p < 4 ? Edges[any % std::size(Edges)] : static_cast<uint8_t>(any);
    }
    return bytes;
}

void NetworkProbe::StormCall(VantrelSyncView& view) {
    // Gathers the remote methods of all components on the view's object, each with its type, since
    // the call below needs both. Every method is equally likely, so a component with more methods
    // is called more often.
    std::vector<std::pair<const TypeInfo*, const MethodInfo*>> methods;
    for (const auto& component : view.go().Components())
        for (const MethodInfo& method : component->GetType().methods)
            methods.emplace_back(&component->GetType(), &method);
    if (methods.empty()) return;
    const auto [type, method] =
        methods[std::uniform_int_distribution<std::size_t>(0, methods.size() - 1)(random_)];
    // Each argument is read by the kind's own reader from random bytes, so that it has the declared
    // kind and any value the wire can carry: huge counts and lengths fail and are drawn again.
    const ValueCodec& codec = VantrelNetworkBackground::Codec();
    std::vector<Value> values;
    for (const ValueKind* kind : method->arguments) {
        uint16_t id = 0;
        if (!codec.IdOf(*kind, id)) return;
        Value value;
        for (int attempt = 0; attempt < 24 && !value.has_value(); ++attempt) {
            DataWriter writer;
            // The flag and the kind's ID precede the random bytes in the layout ReadValue expects,
            // so the bytes that follow are read as the declared kind.
            writer.PutBool(true);
            writer.PutUShort(id);
            // The first 16 attempts use 48 random bytes. The remaining ones use 64 zero bytes, in
            // which counts and lengths come out as zero, so kinds that rarely fit random data can
            // still get a value.
            const std::size_t length = attempt < 16 ? 48 : 0;
            std::vector<uint8_t> tail = StormBytes(length);
            if (attempt >= 16) tail.assign(64, 0);
            for (uint8_t b : tail) writer.PutByte(b);
            DataReader reader(writer.Data());
            std::string error;
            if (codec.ReadValue(reader, value, error) != ValueCodec::ReadResult::Value) value.reset();
        }
        // An argument that could not be made abandons the whole call before StormCalls is raised,
        // so the counter covers only calls that are handed to the view.
        if (!value.has_value()) return;
        values.push_back(std::move(value));
    }
    const int target = std::uniform_int_distribution<int>(0, static_cast<int>(RpcTarget::PlayerIDs))(random_);
    ++StormCalls;
    if (target == static_cast<int>(RpcTarget::PlayerIDs)) {
        // Mixes the two extreme IDs with the real ones, shuffles them and keeps a random part from
        // the front. With two players that is zero to four of four IDs, so an empty list occurs
        // too.
        std::vector<uint64_t> ids{0, std::numeric_limits<uint64_t>::max()};
        for (const PlayerData& player : VantrelNetwork::PlayerList()) ids.push_back(player.PlayerID);
        std::shuffle(ids.begin(), ids.end(), random_);
        ids.resize(std::uniform_int_distribution<std::size_t>(0, ids.size())(random_));
        return view.RPC(method->name, type, ids, std::move(values));
    }
    view.RPC(method->name, type, static_cast<RpcTarget>(target), std::move(values));
}

void NetworkProbe::Storm(int count) {
    if (GetComponent<VantrelSyncView>() || !VantrelNetwork::InRoom()) return;
    // Seeded on the first run only, so a second Storm continues the sequence instead of repeating
    // it. Changing StormSeed after that has no effect.
    if (!seeded_) {
        random_.seed(static_cast<uint32_t>(StormSeed));
        seeded_ = true;
    }
    std::uniform_int_distribution<int> pick(0, 99);
    // The list must not be empty, as its size less one would wrap around. The branches below test
    // for that before they use it.
    const auto anyOf = [this](const auto& list) {
        return std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random_);
    };
    // Builds a float from four bytes, lowest first. The bytes 00 00 C0 7F give 0x7FC00000, which
    // is NaN, so positions and rotations can be infinite or not a number.
    const auto number = [this] {
        const std::vector<uint8_t> b = StormBytes(4);
        return std::bit_cast<float>(
            static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24));
    };
    for (int i = 0; i < count; ++i) {
        // Fetched anew on each turn, because the operation before may have added or removed views.
        const std::vector<VantrelSyncView*> views = VantrelNetwork::FindViews();
        // With views and templates at hand, 80 in 100 turns make a call, 8 instantiate, 6 destroy
        // and 6 send custom data. A branch whose list is empty falls through to the next that
        // fits: without views, 0 to 87 all instantiate.
        const int p = pick(random_);
        if (p < 80 && !views.empty()) {
            StormCall(*views[anyOf(views)]);
        } else if (p < 88 && !StormTemplates.empty()) {
            VantrelNetwork::Instantiate(StormTemplates[anyOf(StormTemplates)], {number(), number(), number()},
                                        {number(), number(), number(), number()}, {}, pick(random_) < 10);
        } else if (p < 94 && !views.empty()) {
            VantrelNetwork::Destroy(views[anyOf(views)]);
        } else {
            static const std::vector<std::string> keys{"LevelChange", "VoiceChat", "", "storm"};
            const int target =
                std::uniform_int_distribution<int>(0, static_cast<int>(RpcTarget::OwnerUnreliable))(random_);
            VantrelNetwork::SendCustomData(keys[anyOf(keys)],
                                           StormBytes(static_cast<std::size_t>(pick(random_))),
                                           static_cast<RpcTarget>(target));
        }
    }
}

void NetworkProbe::OnUpdate() {
    Connected = VantrelNetwork::IsConnectedAndReady();
    InRoom = VantrelNetwork::InRoom();
    Players = VantrelNetwork::CountOfPlayersInRoom();
    PlayerID = VantrelNetwork::PlayerID();
    // The room test comes first because IsMasterClient looks only at the room record and the
    // player ID, not at the connection.
    IsMaster = InRoom && VantrelNetwork::IsMasterClient();
    if (!InRoom && VantrelNetwork::IsConnectedToLBandReady()) {
        // Keeps the room list fresh while in the lobby.
        if (++frames_ % 30 == 0) VantrelNetwork::RequestNewRoomList();
    }
    Rooms = static_cast<int>(VantrelNetwork::GetRoomList().size());
}

}  // namespace vantrel
