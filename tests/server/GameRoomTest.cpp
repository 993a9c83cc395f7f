/*
 * Drives a GameRoom directly, without a network: packets are serialized, handed to the room under
 * a chosen sender id, and whatever the room sends is decoded and compared as short texts. Tests
 * start with players 1, 2 and 3 joined, player 1 being the master, and with an empty record of
 * sent frames. What the room keeps for later is checked from outside, by letting player 9 join and
 * reading the game packets he receives.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/network/wire/NetworkUtils.h"
#include "server/GameRoom.h"

namespace vantrel {
namespace {

/// Collects what a room sends, per player, as decoded frames.
struct Outbox : RoomOutput {
    // Frames stay in sending order for a player, and the map walks players by ascending id, which
    // the target test relies on when it compares recipients.
    std::map<uint64_t, std::vector<std::pair<NetworkUtils::Frame, DeliveryMethod>>> sent;
    std::vector<uint64_t> kicked;
    void Send(uint64_t playerID, const DataWriter& frame, DeliveryMethod method) override {
        NetworkUtils::Frame f;
        EXPECT_TRUE(NetworkUtils::ReadFrame(frame.Data(), f));
        sent[playerID].emplace_back(std::move(f), method);
    }
    // Only notes the request. The player stays in the room until a test calls Leave itself.
    void KickLater(uint64_t playerID) override { kicked.push_back(playerID); }
    /// The game packet types that a player got, as "type:tag" for calls and custom data.
    std::vector<std::string> Games(uint64_t playerID) {
        std::vector<std::string> out;
        for (auto& [frame, method] : sent[playerID]) {
            // Join, leave and master notices are skipped, so tests that care about those read
            // `sent` directly.
            if (frame.type != ClientPacketType::GameDataPacket) continue;
            DataReader r(frame.body);
            const auto type = static_cast<GamePacketType>(r.GetByte());
            std::string text = GamePacketTypeName(type);
            if (type == GamePacketType::RPCPacket) {
                RPCPacket p;
                p.Deserialize(r);
                // The first data byte is the tag that Rpc puts there. A call without data would
                // make at(0) throw.
                text += ":" + std::to_string(p.Data.at(0));
            }
            if (type == GamePacketType::CustomDataPacket) {
                CustomDataPacket p;
                p.Deserialize(r);
                text += ":" + p.Key + ":" + std::to_string(p.PlayerID);
            }
            // A trailing "~" marks sequenced delivery, so a text comparison checks the delivery
            // method too.
            if (method == DeliveryMethod::Sequenced) text += "~";
            out.push_back(text);
        }
        return out;
    }
};

struct Room : ::testing::Test {
    Outbox out;
    // The room is given `out`, so `out` is declared first: it is built before the room and
    // destroyed after it.
    GameRoom room{RoomData{.Name = "r", .MaxPlayers = 8}, out};
    void SetUp() override {
        // The order of joining matters: the first to join is master, and player 2 is next in line
        // when he leaves.
        for (uint64_t id : {1, 2, 3}) room.Join(PlayerData{id, "p" + std::to_string(id), ""});
        out.sent.clear();
    }
    // Sends a type byte and the packet as `sender`. The sender travels beside the body, so a test
    // can put a different player id inside the packet.
    template <class Packet>
    void Game(uint64_t sender, GamePacketType type, const Packet& packet) {
        DataWriter body;
        body.PutByte(static_cast<uint8_t>(type));
        packet.Serialize(body);
        room.OnGamePacket(sender, body.Data());
    }
    void Rpc(uint64_t sender, uint32_t view, RpcTarget target, uint8_t tag, uint64_t owner = 1,
             bool scene = false, std::vector<uint64_t> ids = {}) {
        Game(sender, GamePacketType::RPCPacket, RPCPacket{owner, view, scene, target, std::move(ids), {tag}});
    }
    // Spawns one object with two views, `view` and `view + 1`: Spawn(2, 20000) gives player 2 the
    // views 20000 and 20001.
    void Spawn(uint64_t owner, uint32_t view, bool scene = false, uint32_t sceneID = 0) {
        Game(owner, GamePacketType::InstantiatePacket,
             InstantiatePacket{
                 owner, sceneID, {{"o", view, owner, scene}, {"c", view + 1, owner, scene}}, {}});
    }
    // Clears the record first, so only what the join itself causes is returned. Check relayed
    // frames before calling this, and call it once per test, since player 9 stays in the room.
    std::vector<std::string> LateJoiner() {
        out.sent.clear();
        room.Join(PlayerData{9, "late", ""});
        return out.Games(9);
    }
    using Texts = std::vector<std::string>;
};

TEST_F(Room, CallsGoWhereTheirTargetSays) {
    struct Case {
        RpcTarget target;
        std::vector<uint64_t> to;
        uint64_t owner = 1;
        bool scene = false;
        std::vector<uint64_t> listed = {};
    };
    // The sender is player 2 throughout. All leaves him out while AllViaServer includes him, and
    // an Owner call on a scene view goes to master 1 although the packet names owner 3. In the
    // last row the list 3, 2, 3, 1, 77 shrinks to 1 and 3: the repeat, the sender and the unknown
    // id fall away.
    const Case cases[] = {
        {RpcTarget::AllBuffered, {1, 3}},
        {RpcTarget::All, {1, 3}},
        {RpcTarget::AllViaServer, {1, 2, 3}},
        {RpcTarget::AllUnreliable, {1, 3}},
        {RpcTarget::Other, {1, 3}},
        {RpcTarget::OtherBuffered, {1, 3}},
        {RpcTarget::MasterClient, {1}},
        {RpcTarget::Owner, {3}, 3},
        {RpcTarget::Owner, {1}, 3, true},
        {RpcTarget::OwnerUnreliable, {3}, 3},
        {RpcTarget::PlayerIDs, {3, 1}, 1, false, {3, 2, 3, 1, 77}},
    };
    for (const Case& c : cases) {
        out.sent.clear();
        Rpc(2, 500, c.target, 0, c.owner, c.scene, c.listed);
        std::vector<uint64_t> got;
        // One entry per frame, not per player, so a double delivery to player 1 would show up as
        // 1, 1, 3 and fail.
        for (auto& [id, frames] : out.sent)
            for (std::size_t i = 0; i < frames.size(); ++i) got.push_back(id);
        std::vector<uint64_t> want = c.to;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << RpcTargetName(c.target);
        const bool sequenced = c.target == RpcTarget::AllUnreliable || c.target == RpcTarget::OwnerUnreliable;
        // Only Send has added entries since the clear, so each list holds at least one frame and
        // frames[0] exists.
        for (auto& [id, frames] : out.sent)
            EXPECT_EQ(frames[0].second == DeliveryMethod::Sequenced, sequenced) << RpcTargetName(c.target);
    }
}

TEST_F(Room, CustomDataComesFromItsTrueSenderAndIsNotEchoed) {
    CustomDataPacket data;
    data.PlayerID = 77;  // a lie, replaced by the sender's id
    data.Key = "VoiceChat";
    data.Target = RpcTarget::All;
    Game(2, GamePacketType::CustomDataPacket, data);
    EXPECT_EQ(out.Games(1), Texts{"CustomDataPacket:VoiceChat:2~"});
    EXPECT_TRUE(out.Games(2).empty());
    out.sent.clear();
    // For custom data, Owner means the true sender: the packet comes back to player 2 and not to
    // player 1, and being reliable it has no "~".
    data.Target = RpcTarget::Owner;
    data.IsReliable = true;
    Game(2, GamePacketType::CustomDataPacket, data);
    EXPECT_EQ(out.Games(2), Texts{"CustomDataPacket:VoiceChat:2"});
    EXPECT_TRUE(out.Games(1).empty());
}

TEST_F(Room, ALateJoinerGetsTheLevelFirstThenTheBufferOfThatScene) {
    Spawn(2, 20000);
    Rpc(2, 20000, RpcTarget::AllBuffered, 1);
    Rpc(2, 20001, RpcTarget::OtherBuffered, 2);
    Rpc(2, 20000, RpcTarget::All, 3);        // not buffered
    Rpc(2, 999, RpcTarget::AllBuffered, 4);  // unknown view: relayed, not kept
    // Sent last but expected first by the late joiner, because IsMainInBuffer puts it ahead of the
    // objects and calls already buffered.
    CustomDataPacket level{
        .Key = "LevelChange", .IsMainInBuffer = true, .IsReliable = true, .AddToBuffer = true};
    Game(1, GamePacketType::CustomDataPacket, level);
    EXPECT_EQ(LateJoiner(),
              (Texts{"CustomDataPacket:LevelChange:1", "InstantiatePacket", "RPCPacket:1", "RPCPacket:2"}));
}

TEST_F(Room, DestroyingAnObjectDropsItAndTheCallsOfAllItsViews) {
    Spawn(2, 20000);
    Spawn(3, 30000);
    // Aimed at the second view of the object, so destroying 20000 must also drop calls buffered
    // for 20001.
    Rpc(2, 20001, RpcTarget::AllBuffered, 1);
    Rpc(3, 30000, RpcTarget::AllBuffered, 2);
    Game(3, GamePacketType::DestroyPacket, DestroyPacket{20000, false});  // not his: refused
    Game(2, GamePacketType::DestroyPacket, DestroyPacket{20000, false});
    EXPECT_EQ(out.Games(1).back(), "DestroyPacket");
    EXPECT_EQ(LateJoiner(), (Texts{"InstantiatePacket", "RPCPacket:2"}));
}

TEST_F(Room, AViewOfTheMapKeepsItsRegistrationAndBuffersItsDestroy) {
    Game(2, GamePacketType::RegisterSyncViewPacket,
         RegisterSyncViewPacket{2, "door", 5, 77, true});  // not master
    Game(1, GamePacketType::RegisterSyncViewPacket, RegisterSyncViewPacket{1, "door", 5, 77, true});
    Rpc(2, 5, RpcTarget::AllBuffered, 1, 1, true);
    // The buffered call on view 5 goes, but the registration stays and the destroy is stored after
    // it, so a late joiner registers the door and then destroys it.
    Game(1, GamePacketType::DestroyPacket, DestroyPacket{5, true});
    EXPECT_EQ(LateJoiner(), (Texts{"RegisterSyncViewPacket", "DestroyPacket"}));
}

TEST_F(Room, RemovingCallsByViewOrByPlayerKeepsTheObjects) {
    Spawn(2, 20000);
    Rpc(2, 20000, RpcTarget::AllBuffered, 1);
    Rpc(3, 20000, RpcTarget::AllBuffered, 2);
    Rpc(3, 20001, RpcTarget::AllBuffered, 3);
    out.sent.clear();
    Game(3, GamePacketType::RemoveRPCsPacket,
         RemoveRPCsPacket{RemoveRPCsType::OnView, 20000, {}});  // not owner
    // The owner clears view 20000 whoever made the calls, so tags 1 and 2 both go. Tag 3 sits on
    // view 20001 and is untouched.
    Game(2, GamePacketType::RemoveRPCsPacket, RemoveRPCsPacket{RemoveRPCsType::OnView, 20000, {}});
    // Player 3 names player 2 here, so his own call with tag 3 must survive.
    Game(3, GamePacketType::RemoveRPCsPacket,
         RemoveRPCsPacket{RemoveRPCsType::AllPlayerRPCs, 0, {2, "", ""}});
    EXPECT_TRUE(out.Games(1).empty()) << "removals are not relayed";
    EXPECT_EQ(LateJoiner(), (Texts{"InstantiatePacket", "RPCPacket:3"}));
}

TEST_F(Room, ALeavingPlayerTakesHisObjectsButNotTheSceneOrHisOtherCalls) {
    Spawn(2, 20000);
    Spawn(2, 20010, true);
    Spawn(3, 30000);
    Rpc(2, 30000, RpcTarget::AllBuffered, 1);
    room.Leave(2);
    // Object 20000 left with player 2. Scene object 20010 and player 3's 30000 remain, and so does
    // the call player 2 made on 30000.
    EXPECT_EQ(LateJoiner(), (Texts{"InstantiatePacket", "InstantiatePacket", "RPCPacket:1"}));
}

TEST_F(Room, TheOldestPlayerTakesOverBeforeTheLeaveIsToldAndOldScenesAreCleared) {
    Game(1, GamePacketType::SceneIDPacket, SceneIDPacket{1});  // announced, level change not yet sent
    room.Leave(1);
    // Exactly two frames also shows that the scene announcement was not passed on to player 3.
    ASSERT_EQ(out.sent[3].size(), 2u);
    EXPECT_EQ(out.sent[3][0].first.type, ClientPacketType::OnMasterClientSwitchedPacket);
    EXPECT_EQ(out.sent[3][1].first.type, ClientPacketType::OnPlayerDisconnectedPacket);
    EXPECT_EQ(room.Master(), 2u);
    Spawn(2, 20000);  // scene id 0 again, so this is taken
    Game(2, GamePacketType::SceneIDPacket, SceneIDPacket{4});
    CustomDataPacket level{.Key = "LevelChange", .IsMainInBuffer = true, .IsReliable = true};
    Game(2, GamePacketType::CustomDataPacket, level);
    Spawn(2, 20002, false, 4);
    // One object was spawned in scene 0 and one in scene 4. After both clears a single
    // InstantiatePacket may remain, next to the level change.
    Game(2, GamePacketType::ClearOldSceneBufferPacket, ClearOldSceneBufferPacket{{0}});
    Game(2, GamePacketType::ClearOldSceneBufferPacket, ClearOldSceneBufferPacket{{4294967295u}});
    EXPECT_EQ(LateJoiner(), (Texts{"CustomDataPacket:LevelChange:2", "InstantiatePacket"}));
}

TEST_F(Room, OnlyTheMasterKicksAndThenOnlyOnce) {
    // Player 2 is not master, so this is ignored. Of the master's two requests, the one for 42
    // names nobody in the room, which leaves one kick.
    Game(2, GamePacketType::CloseConnectionPacket, CloseConnectionPacket{{3, "", ""}});
    Game(1, GamePacketType::CloseConnectionPacket, CloseConnectionPacket{{3, "", ""}});
    Game(1, GamePacketType::CloseConnectionPacket, CloseConnectionPacket{{42, "", ""}});
    EXPECT_EQ(out.kicked, std::vector<uint64_t>{3});
}

TEST_F(Room, InstantiationsFromAnotherSceneOrWithForeignIdsAreDropped) {
    // Three reasons to refuse, one each: scene 1 while the room is in scene 0, view 30000 from
    // player 2, and a packet from player 2 that names player 3 as owner.
    Game(2, GamePacketType::InstantiatePacket, InstantiatePacket{2, 1, {{"o", 20000, 2, false}}, {}});
    Game(2, GamePacketType::InstantiatePacket, InstantiatePacket{2, 0, {{"o", 30000, 2, false}}, {}});
    Game(2, GamePacketType::InstantiatePacket, InstantiatePacket{3, 0, {{"o", 20000, 3, false}}, {}});
    EXPECT_TRUE(out.Games(1).empty());
    EXPECT_TRUE(LateJoiner().empty());
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

/// Hostile bodies: every one either reads or throws a read error, and the room stays usable.
TEST_F(Room, SurvivesRandomBodies) {
    // A fixed seed gives the same bodies on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    int failed = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<uint8_t> body(1 + next() % 40);
        // Takes the top byte, since the low bits of a generator like this repeat after a short
        // cycle.
        for (auto& b : body) b = static_cast<uint8_t>(next() >> 24);
        // Keeps the type byte within 0 to 14. The body is 1 to 40 bytes long, so index 0 exists.
        body[0] = static_cast<uint8_t>(next() % 15);
        try {
            room.OnGamePacket(1 + next() % 3, body);
        } catch (const WireError&) {
            ++failed;
        }
    }
    // Guards the test itself: if no body had failed to read, the error path would not have been
    // exercised.
    EXPECT_GT(failed, 0);
    // Games decodes every recorded frame, so leftovers from random calls, perhaps without a data
    // byte, must go first.
    out.sent.clear();
    Rpc(2, 1, RpcTarget::All, 7);
    EXPECT_EQ(out.Games(1).back(), "RPCPacket:7");
}

}  // namespace
}  // namespace vantrel
