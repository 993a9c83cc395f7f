/*
 * These tests check how views get their ids, register, and turn a remote call into a local call, a
 * packet or both. Each test enters a room with a chosen set of players, builds objects holding a
 * view and a recording receiver, makes calls, and then compares the receiver's list, the packets
 * the fake server collected and the log. The registry, id pools and waiting instantiations are
 * shared static state, so a test that reuses an id must clear or replace the earlier view. Sent
 * packets are inspected after Pass.
 */
#include <algorithm>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/network/NetworkFixture.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel::test {

/// Records the remote calls it receives.
class NetReceiver : public Component {
public:
    // Two methods share the name "Set", so the name alone does not pick one; the kinds of the
    // arguments do.
    static void Describe(Type<NetReceiver>& type) {
        type.Rpc<&NetReceiver::SetInt>("Set");
        type.Rpc<&NetReceiver::SetText>("Set");
        type.Rpc<&NetReceiver::Hit>("Hit");
        type.Rpc<&NetReceiver::Fail>("Fail");
        type.Rpc<&NetReceiver::FailWith>("FailWith");
        type.Rpc<&NetReceiver::Mixed>("Mixed");
    }
    void SetInt(int32_t v) { calls.push_back("int " + std::to_string(v)); }
    void SetText(std::string v) { calls.push_back("text " + v); }
    void Hit() { calls.push_back("hit"); }
    // Fail and FailWith differ in taking a value because dispatch treats their exceptions
    // differently: one reaches the caller, the other is logged.
    void Fail() { throw std::runtime_error("no values"); }
    void FailWith(int32_t) { throw std::runtime_error("with values"); }
    void Mixed(int32_t a, std::string b, bool c) { calls.push_back(std::to_string(a) + b + (c ? "T" : "F")); }
    // One string per call in order of arrival; Mixed(7, "x", true), for instance, adds "7xT".
    std::vector<std::string> calls;
};

namespace {

// Looks for the text anywhere inside a line, so a prefix or suffix added by the logger does not
// matter.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class SyncView : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        TypeRegistry::Get().Add<NetReceiver>();
        UseTables();
        // Drops whatever set-up logged, so later assertions see lines from the test itself.
        Log::TakeNewLines();
    }
    /// A registered view with a receiver, owned by `owner`.
    std::pair<VantrelSyncView*, NetReceiver*> MakeView(uint32_t id, uint64_t owner,
                                                       const std::string& name = "Obj") {
        SceneObject& o = SceneObject::Create(name);
        auto& receiver = o.AddComponent<NetReceiver>();
        auto& view = o.AddComponent<VantrelSyncView>();
        // Registering at once makes the view ready, so calls on it are carried out instead of
        // being stored.
        view.RegisterNow(true, SyncViewContainer{name, id, owner, false});
        return {&view, &receiver};
    }
    const TypeInfo& receiverType = TypeRegistry::Of<NetReceiver>();
};

TEST_F(SyncView, IdsComeFromThePoolsSkippingThoseInUse) {
    // The last two numbers are the id range, end excluded: 5, 6 and 7 can be given out, 8 cannot.
    EnterRoom({1, 2}, {true, false, 1, 5, 8});
    MakeView(5, 1);
    // Releasing an id that was not handed out must do no harm: 6 still comes out once, followed by
    // 7.
    VantrelSyncView::ReleaseViewID(6);
    EXPECT_EQ(VantrelSyncView::AllocateViewID(), 6u);  // 5 is registered
    EXPECT_EQ(VantrelSyncView::AllocateViewID(), 7u);
    EXPECT_EQ(VantrelSyncView::AllocateViewID(), 0u);  // 8 is the end, not in the range
    // With the range used up, a released id becomes available again.
    VantrelSyncView::ReleaseViewID(7);
    EXPECT_EQ(VantrelSyncView::AllocateViewID(), 7u);

    VantrelNetworkBackground::UpdateViewPool({true, true, 0, 3, 3}, {true, false, 1, 9, 9});
    EXPECT_EQ(VantrelSyncView::AllocateViewID(), 0u);  // an empty range
    VantrelNetworkBackground::UpdateViewPool({true, true, 0, 3, 6}, {});
    EXPECT_EQ(VantrelSyncView::AllocateSceneViewID(), 3u);
    // Asking twice gives 3 both times, because a scene id counts as used once a view is registered
    // under it.
    EXPECT_EQ(VantrelSyncView::AllocateSceneViewID(), 3u);  // not marked used until registered

    // Ids 3 to 5 are still free, so the 0 below comes from the role and not from an exhausted
    // pool.
    server->playerID = 2;  // not the master
    EXPECT_EQ(VantrelSyncView::AllocateSceneViewID(), 0u);
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Trying to allocated SceneViewID but is not masterClient!"));
}

TEST_F(SyncView, PoolsBeforeAGrantAreEmptyAndDoNotHideTheGrant) {
    // Reads the pool before a grant exists. If this read left the empty range behind as the
    // current one, the check for 20 after the update would fail.
    const ViewIDPoolHandler none = VantrelNetworkBackground::PlayerViewIDPool();
    EXPECT_EQ(none.MinViewID, none.MaxViewID);
    VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 10}, {true, false, 1, 20, 30});
    EXPECT_EQ(VantrelNetworkBackground::PlayerViewIDPool().MinViewID, 20u);
}

TEST_F(SyncView, ANewerViewUnderAnIdReplacesTheOlderInTheRegistry) {
    EnterRoom({1});
    VantrelSyncView* first = MakeView(7, 1, "A").first;
    VantrelSyncView* second = MakeView(7, 1, "B").first;
    EXPECT_EQ(VantrelSyncView::Find(7), second);
    // The replaced view keeps its id and stays ready; it merely can no longer be found by that id,
    // and the count stays at one.
    EXPECT_EQ(first->ViewID(), 7u);
    EXPECT_TRUE(first->isReady());
    EXPECT_EQ(VantrelSyncView::RegisteredCount(), 1u);
}

TEST_F(SyncView, TargetsDecideWhoRunsTheCallAndWhetherItIsSent) {
    // The inputs are the target, the number of players in the room, and whether this client is the
    // master and owns the view; runs and sent are the expected outcome here and on the wire.
    struct Case {
        RpcTarget target;
        int players;
        bool master, mine;
        bool runs, sent;
    };
    // Reading the rows: All is sent when a second player is there to receive it, while the
    // buffered and via-server targets are sent even when alone. AllViaServer does not run here at
    // once. PlayerIDs without a list neither runs nor sends.
    const Case cases[] = {
        {RpcTarget::All, 1, true, true, true, false},
        {RpcTarget::All, 2, true, true, true, true},
        {RpcTarget::AllBuffered, 1, true, true, true, true},
        {RpcTarget::AllViaServer, 1, true, true, false, true},
        {RpcTarget::AllUnreliable, 2, true, true, true, true},
        {RpcTarget::Other, 1, true, true, false, false},
        {RpcTarget::Other, 2, true, true, false, true},
        {RpcTarget::OtherBuffered, 1, true, true, false, true},
        {RpcTarget::OtherUnreliable, 2, true, true, false, true},
        {RpcTarget::MasterClient, 2, true, true, true, false},
        {RpcTarget::MasterClient, 2, false, false, false, true},
        {RpcTarget::Owner, 2, false, true, true, false},
        {RpcTarget::Owner, 2, true, false, false, true},
        {RpcTarget::OwnerUnreliable, 1, true, false, false, false},
        {RpcTarget::PlayerIDs, 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RpcTargetName(c.target) + " players " + std::to_string(c.players));
        // Every case uses view id 1000 and reads packet 0, so objects, registry and sent packets
        // are cleared first.
        Runtime::Get().Reset();
        VantrelSyncView::ResetRegistry();
        server->sent.clear();
        std::vector<uint64_t> players{1, 2};
        // A count of 1 cuts the list to player 1 alone; the rows with one player therefore have to
        // be master rows.
        players.resize(c.players);
        server->playerID = c.master ? 1 : 2;
        EnterRoom(players);
        // Player 3 is not in the room, so a view that is not ours belongs to neither of the two
        // clients.
        auto [view, receiver] = MakeView(1000, c.mine ? server->playerID.load() : 3);
        view->RPC<&NetReceiver::SetInt>(receiverType, c.target, 4);
        Pass();
        EXPECT_EQ(receiver->calls.size(), c.runs ? 1u : 0u);
        ASSERT_EQ(server->sent.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;
        const RPCPacket packet = server->Read<RPCPacket>(0);
        EXPECT_EQ(packet.Target, c.target);
        // The packet names the view's owner, not the caller: for a view that is not ours this is 3
        // although player 1 or 2 makes the call.
        EXPECT_EQ(packet.PlayerID, view->PlayerID());
        const bool unreliable = c.target == RpcTarget::AllUnreliable ||
                                c.target == RpcTarget::OtherUnreliable ||
                                c.target == RpcTarget::OwnerUnreliable;
        EXPECT_EQ(server->sent[0].reliable, !unreliable);
    }
}

TEST_F(SyncView, CallsToListedPlayersRunHereOnlyWhenListed) {
    EnterRoom({1, 2});
    auto [view, receiver] = MakeView(1000, 1);
    // The list holds just the local player, so the call runs here and nothing has to be sent.
    view->RPC<&NetReceiver::Hit>(receiverType, std::vector<uint64_t>{1});
    Pass();
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_TRUE(server->sent.empty());
    view->RPC<&NetReceiver::Hit>(receiverType, std::vector<uint64_t>{1, 2});
    view->RPC<&NetReceiver::Hit>(receiverType, std::vector<uint64_t>{});
    Pass();
    // One call came from {1} and one from {1, 2}; the empty list added neither a call nor a
    // packet.
    EXPECT_EQ(receiver->calls.size(), 2u);
    ASSERT_EQ(server->sent.size(), 1u);
    // The list travels unchanged, including the local player who has already run the call.
    EXPECT_EQ(server->Read<RPCPacket>(0).TargetPlayerIDs, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SyncView, TheTypedFormConvertsArgumentsWhileTheNamedFormMatchesKindsExactly) {
    EnterRoom({1});
    auto [view, receiver] = MakeView(1000, 1);
    // The method's own signature drives the conversion, so a narrower integer or a literal still
    // reaches the right overload. The named form below has only the values to go by and compares
    // their kinds.
    view->RPC<&NetReceiver::SetInt>(receiverType, RpcTarget::All, int16_t{5});  // becomes int32
    view->RPC<&NetReceiver::SetText>(receiverType, RpcTarget::All, "abc");      // becomes std::string
    view->RPC("Set", &receiverType, RpcTarget::All, {Value(int16_t{6})});       // no such overload
    view->RPC("Set", &receiverType, RpcTarget::All, {Value()});                 // a missing value
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"int 5", "text abc"}));
    const auto lines = Log::TakeNewLines();
    // The log lists the kinds that were offered, "short" for int16_t and "null object" for the
    // empty value, which is how a mismatch can be traced.
    EXPECT_TRUE(Logged(lines, "Method to invoke not found test::NetReceiver Set with required args \nshort"));
    EXPECT_TRUE(Logged(lines, "null object"));
}

TEST_F(SyncView, ThePayloadIsPositionsCountAndTypedValues) {
    EnterRoom({1, 2});
    auto [view, receiver] = MakeView(1000, 1);
    view->RPC<&NetReceiver::Mixed>(receiverType, RpcTarget::Other, 7, "x", true);
    Pass();
    ASSERT_EQ(server->sent.size(), 1u);
    const RPCPacket packet = server->Read<RPCPacket>(0);
    int32_t methodID = -1, classID = -1;
    // The positions come from the tables, as the type ids come from the codec, so the test does
    // not depend on particular numbers.
    ASSERT_TRUE(database.TryFindMethodInfo("Mixed", "test::NetReceiver", methodID, classID));
    uint16_t intId = 0, textId = 0, boolId = 0;
    const ValueCodec& codec = VantrelNetworkBackground::Codec();
    ASSERT_TRUE(codec.IdOf(typeid(int32_t), intId) && codec.IdOf(typeid(std::string), textId) &&
                codec.IdOf(typeid(bool), boolId));
    // Layout: two ints for method and class, a count byte, then per value a presence flag, a
    // two-byte type id and the value. For 7, "x" and true this makes 9 + 7 + 6 + 4 = 26 bytes.
    DataWriter expected;
    expected.PutInt(methodID);
    expected.PutInt(classID);
    expected.PutByte(3);
    expected.PutBool(true), expected.PutUShort(intId), expected.PutInt(7);
    expected.PutBool(true), expected.PutUShort(textId), expected.PutClamped("x");
    // The first true is the presence flag; the last one is the argument itself.
    expected.PutBool(true), expected.PutUShort(boolId), expected.PutBool(true);
    EXPECT_EQ(packet.Data, expected.Data());

    // The receiving side turns the same bytes back into the call.
    auto [other, otherReceiver] = MakeView(1001, 2, "Other");
    // The payload names a class and method but no view, so the same bytes can be played into
    // another view, even one owned by another player.
    other->ReadRPCPacket(packet.Data);
    EXPECT_EQ(otherReceiver->calls, (std::vector<std::string>{"7xT"}));
}

TEST_F(SyncView, ValuesThatCannotTravelGoAbsentAndUnknownNamesSendNothing) {
    EnterRoom({1, 2});
    VantrelSyncView* view = MakeView(1000, 1).first;
    struct Unregistered {};
    // The first value has a type the codec does not know and the second is empty; both are
    // expected to be written as absent while the packet is still sent.
    view->RPC("Mixed", &receiverType, RpcTarget::Other, {Value(Unregistered{}), Value(), Value(true)});
    Pass();
    ASSERT_EQ(server->sent.size(), 1u);
    const std::vector<uint8_t> data = server->Read<RPCPacket>(0).Data;
    // Bytes 0 to 7 are the method and class positions. Byte 8 is the count, 3, and the two zeros
    // are the presence flags of the first two values, with nothing written after either.
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 8, data.begin() + 11), (std::vector<uint8_t>{3, 0, 0}));

    std::vector<uint8_t> payload;
    // Names missing from the tables make the writer return false, and the log shows -1 for both
    // positions.
    EXPECT_FALSE(
        VantrelSyncView::WriteRpcPayload({"Nope", {}, RpcTarget::All, "NoClass", 1, 1, {}, false}, payload));
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Not Found id to writer -1 -1 which name is Nope NoClass"));
}

TEST_F(SyncView, ReceivedPayloadsThatCannotBeReadAreDropped) {
    EnterRoom({1});
    auto [view, receiver] = MakeView(1000, 1);
    int32_t methodID = -1, classID = -1;
    database.TryFindMethodInfo("Set", "test::NetReceiver", methodID, classID);
    // Valid positions followed by one present value whose type id, 999, has no reader: the failure
    // comes at the value, not at the lookup.
    DataWriter unknownId;
    unknownId.PutInt(methodID), unknownId.PutInt(classID), unknownId.PutByte(1);
    unknownId.PutBool(true), unknownId.PutUShort(999);
    view->ReadRPCPacket(unknownId.Data());
    DataWriter badIds;
    // Method position 99 does not exist, so this one fails at the lookup, before any value
    // matters.
    badIds.PutInt(99), badIds.PutInt(classID), badIds.PutByte(0);
    view->ReadRPCPacket(badIds.Data());
    // Two bytes cannot hold even the four-byte method position; the call must return without
    // throwing.
    view->ReadRPCPacket(std::vector<uint8_t>{1, 2});  // ends early
    EXPECT_TRUE(receiver->calls.empty());
    const auto lines = Log::TakeNewLines();
    EXPECT_TRUE(Logged(lines, "Error not found deserializer for Deserialization 999\n"));
    EXPECT_TRUE(Logged(lines, "Not found by ids 99 "));
}

TEST_F(SyncView, DispatchFindsTheComponentOnceAndReportsFailures) {
    EnterRoom({1});
    SceneObject& bare = SceneObject::Create("Bare");
    auto& view = bare.AddComponent<VantrelSyncView>();
    view.RegisterNow(true, SyncViewContainer{"Bare", 1000, 1, false});
    // The object has no receiver yet. The miss is remembered by the view, so adding the component
    // afterwards does not help and the second call logs the same line.
    view.ExecuteNearScript("Hit", {}, "test::NetReceiver");
    bare.AddComponent<NetReceiver>();
    view.ExecuteNearScript("Hit", {}, "test::NetReceiver");  // remembered as missing
    const auto lines = Log::TakeNewLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Not found script") != std::string::npos; }),
        2);

    auto [v, receiver] = MakeView(1001, 1);
    // An exception from a method called without values passes through to the caller; with a value,
    // as in the next call, it is caught and logged.
    EXPECT_THROW(v->ExecuteNearScript("Fail", {}, "test::NetReceiver"), std::runtime_error);
    const Value five(int32_t{5});
    EXPECT_NO_THROW(v->ExecuteNearScript("FailWith", {&five, 1}, "test::NetReceiver"));
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "ERROR IN INVOKE METHOD \ntest::NetReceiver \nFailWith"));
    // An unknown class gets a different message from a known class whose component is absent.
    v->ExecuteNearScript("Hit", {}, "NoSuchClass");
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Not found Type for Hit NoSuchClass"));
}

TEST_F(SyncView, CallsMadeBeforeRegistrationAreMadeOnceItIsReadyInOrder) {
    EnterRoom({1, 2});
    SceneObject& o = SceneObject::Create("Late");
    auto& receiver = o.AddComponent<NetReceiver>();
    auto& view = o.AddComponent<VantrelSyncView>();
    Step();
    view.RPC<&NetReceiver::SetInt>(receiverType, RpcTarget::All, 1);
    view.RPC<&NetReceiver::SetInt>(receiverType, RpcTarget::All, 2);
    // An unregistered view stores calls instead of dropping them, and a further Step without
    // registration leaves them waiting.
    EXPECT_EQ(view.StoredCallCount(), 2u);
    Step();
    EXPECT_TRUE(receiver.calls.empty());
    view.RegisterNow(true, SyncViewContainer{"Late", 1000, 1, false});
    Step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"int 1", "int 2"}));
    Pass();
    // Both stored calls also go out, since All with a second player in the room runs here and
    // sends.
    EXPECT_EQ(server->sent.size(), 2u);
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Send method Set"));
}

TEST_F(SyncView, CallsStoredOnAnObjectThatIsHiddenMeanwhileAreStillMade) {
    // A placed view on a client that waits for the master's registration; hiding the object stops
    // its routines.
    EnterRoom({1, 2});
    server->playerID = 2;
    // Registration arrives either after the object is shown again or while it is hidden. In both
    // orders the stored call must run exactly once.
    for (bool registerWhileHidden : {false, true}) {
        SCOPED_TRACE(registerWhileHidden ? "registered while hidden" : "registered after showing");
        SceneObject& o = SceneObject::Create("Door");
        auto& receiver = o.AddComponent<NetReceiver>();
        auto& view = o.AddComponent<VantrelSyncView>();
        view.UniqueSceneViewID = 77;
        Step();
        // The view has no registration yet, so this call is stored before the object is hidden.
        view.RPC<&NetReceiver::SetInt>(receiverType, RpcTarget::All, 1);
        o.SetActive(false);
        Step();
        if (registerWhileHidden) view.RegisterNow(true, SyncViewContainer{"Door", 500, 1, true});
        Step();
        o.SetActive(true);
        if (!registerWhileHidden) view.RegisterNow(true, SyncViewContainer{"Door", 500, 1, true});
        Step(2);
        EXPECT_EQ(receiver.calls, (std::vector<std::string>{"int 1"}));
        EXPECT_EQ(view.StoredCallCount(), 0u);
        // The next round registers id 500 again, so this door is destroyed and a Step follows
        // before it begins.
        Runtime::Get().Destroy(o);
        Step();
    }
}

TEST_F(SyncView, AnInstantiationRegistersTheObjectOfItsNameOnly) {
    EnterRoom({1});
    // The entry must be waiting before the object is built, because adding the view component is
    // what looks it up; no RegisterNow follows.
    InstantiatedObjectContainer entry;
    entry.Container.MainObjectName = "Crate";
    entry.Containers = {{"Crate", 1500, 2, false}};
    VantrelNetworkBackground::WaitingInstantiateContainers().push_back(entry);

    // The name does not match the entry, so the view stays unregistered and the entry remains for
    // its real owner.
    SceneObject& stranger = SceneObject::Create("Barrel(Clone)");
    auto& other = stranger.AddComponent<VantrelSyncView>();
    EXPECT_FALSE(other.isReady());
    EXPECT_EQ(VantrelNetworkBackground::WaitingInstantiateContainers().size(), 1u);

    // The "(Clone)" suffix is ignored in the match: "Crate(Clone)" takes the entry for "Crate",
    // receives id 1500 and player 2 from it, and uses it up.
    SceneObject& crate = SceneObject::Create("Crate(Clone)");
    auto& view = crate.AddComponent<VantrelSyncView>();
    EXPECT_TRUE(view.isReady());
    EXPECT_EQ(view.ViewID(), 1500u);
    EXPECT_EQ(view.PlayerID(), 2u);
    EXPECT_TRUE(view.IsInstantiated());
    EXPECT_TRUE(view.IsRoot());
    EXPECT_EQ(view.ViewName(), "Crate");
    EXPECT_TRUE(VantrelNetworkBackground::WaitingInstantiateContainers().empty());
}

TEST_F(SyncView, DestructionByTheNetworkRaisesItsEventFirst) {
    EnterRoom({1, 2});
    MakeView(1000, 2, "A");
    MakeView(1001, 2, "B");
    VantrelSyncView* c = MakeView(1002, 1, "C").first;
    std::vector<std::string> seen;
    // The handler reads the object's name, which requires the event to be raised while the object
    // still exists.
    VantrelNetwork::OnPreNetDestroy.Add(
        [&](VantrelSyncView*, SceneObject* go) { seen.push_back(go->Name()); });
    VantrelSyncView::DestroyPlayerViews(2);
    // Sorted because the order in which one player's views are destroyed is not part of the rule
    // being tested.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    // The registry shrinks at once, before the next Step; the view of player 1 is left alone.
    EXPECT_EQ(VantrelSyncView::RegisteredCount(), 1u);
    VantrelSyncView::DestroyView(77);
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "DestroyView ignored because viewId not found."));
    Step();
    EXPECT_EQ(VantrelSyncView::Find(1002), c);
}

TEST_F(SyncView, OwnerIsThePlayerRecordOrAPlaceholder) {
    EnterRoom({1, 2});
    EXPECT_EQ(MakeView(1000, 2).first->OwnerRecord().PlayerName, "P2");
    // Player 9 is not in the room, so a fixed record with id 0 comes back instead of a failure.
    EXPECT_EQ(MakeView(1001, 9).first->OwnerRecord(), (PlayerData{0, "PlayerNotFound", "PlayerNotFound"}));
}

}  // namespace
}  // namespace vantrel::test
