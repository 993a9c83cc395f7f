// The sandbox devices of one room: the wire menu's links and breaks, signals from a button to a thruster
// and a dynamite, the trigger's events, how GUIDs resolve while a load replaces props, balloons, cameras
// and monitors.
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/WorldText.h"
#include "game/core/RegisterTypes.h"
#include "game/core/Virtual.h"
#include "game/network/NetworkFixture.h"
#include "game/sandbox/RegisterTypes.h"
#include "game/sandbox/devices/BalloonController.h"
#include "game/sandbox/devices/CameraDevices.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/devices/Wire_WireControl.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/session/RegisterTypes.h"
#include "game/weapons/RegisterTypes.h"
#include "game/world/RegisterTypes.h"
#include "game/world/Teleporter.h"

namespace vantrel::test {
namespace {

// Builds sandbox devices in a room where player 1 is local, links their sockets, then steps the
// scene or calls a device directly to see what arrives at the far end. Device() gives each prop a
// view, a body and a GUID, and enters it in the mode's prop lists, which the tests rely on when a
// wire is resolved or broken. Wire() makes a link with two selections in the menu; tests write
// socket fields by hand where they need a link that the menu did not make. Sockets built here
// accept partners of their own type. The last tests need no room and check plain functions.
WireConnection Socket(std::string name, std::string type = "Signal") {
    WireConnection w;
    w.ThisName = std::move(name);
    w.ThisType = type;
    w.AllowedTargetType = std::move(type);
    return w;
}

class Devices : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        core::RegisterTypes(TypeRegistry::Get());
        session::RegisterTypes(TypeRegistry::Get());
        world::RegisterTypes(TypeRegistry::Get());
        weapons::RegisterTypes(TypeRegistry::Get());
        sandbox::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1, 2});
        // The mode and Virtual exist but are disabled; the tests fill the mode's prop lists
        // themselves through Device().
        SceneObject& services = SceneObject::Create("Services");
        services.AddComponent<Virtual>().SetEnabled(false);
        mode = &services.AddComponent<Gamemode_Sandbox>();
        mode->SetEnabled(false);
        events = &services.AddComponent<PlayerEventTriggerController>();
        control = &services.AddComponent<Wire_WireControl>();
    }
    void TearDown() override {
        // Virtual::v is static and outlives the test, so it is cleared before the base class takes
        // the scene down; otherwise the next test would start with this one's value.
        Virtual::v.Reset();
        NetworkTest::TearDown();
    }

    /// A device prop whose view belongs to `owner` (the local player is 1), listed by the mode.
    template <class T>
    T& Device(uint64_t owner, std::string guid, std::vector<WireConnection> inputs,
              std::vector<WireConnection> outputs) {
        // The GUID doubles as the object's name and is read here, before it is moved into the
        // synchronizer below.
        SceneObject& object = SceneObject::Create(guid);
        // Each view takes the next free ID, so no two devices of a test share one. The owner given
        // here decides whether the device acts as the local player's or as another player's copy.
        object.AddComponent<VantrelSyncView>().RegisterNow(
            true, SyncViewContainer{object.Name(), nextView++, owner, false});
        object.AddComponent<Rigidbody>().SetKinematic(true);  // held still, so forces stay readable
        object.AddComponent<BoxCollider>();
        auto& prop = object.AddComponent<PropSynchronizer>();
        prop.UniqueGUID = std::move(guid);
        // The device comes after the body, collider and synchronizer. Tests read its Rigidbody and
        // Synchronizer without ever assigning them, so it has to get them from its own object.
        T& device = object.AddComponent<T>();
        device.InputWires = std::move(inputs);
        device.OutputWires = std::move(outputs);
        // Socket() leaves the direction at its default, so outputs are marked here while inputs
        // keep that default.
        for (WireConnection& w : device.OutputWires) w.ThisWireType = WireType::Output;
        mode->AllPropsOnTheServer.emplace_back(&prop);
        // A prop of player 2 goes into the common list alone. The breaking test depends on this
        // difference: the menu clears a partner's end just for props in the local player's list.
        if (owner == 1) mode->MyPropsOnTheServer.emplace_back(&prop);
        return device;
    }
    // Input 0 is "Press" and output 0 is "Out"; tests address sockets by these indexes when wiring
    // and by these names when checking a link.
    ButtonController& Button(std::string guid, uint64_t owner = 1) {
        return Device<ButtonController>(owner, std::move(guid), {Socket("Press")}, {Socket("Out")});
    }
    // Input 0 is "Forward" and input 1 is "Backward". The force of 10 is the factor in the
    // expected pushes below, which are 10 times the body's mass.
    TrusterController& Truster(std::string guid, uint64_t owner = 1) {
        auto& t =
            Device<TrusterController>(owner, std::move(guid), {Socket("Forward"), Socket("Backward")}, {});
        t.Force = 10;
        return t;
    }
    /// Wires output `out` of `from` to input `in` of `to` through the menu, as a player does.
    void Wire(Sandbox_Wire& from, int out, Sandbox_Wire& to, int in) {
        // The first visit catches the output and the second completes or refuses the link. Either
        // way the catch is gone afterwards, so every call starts afresh.
        control->SetCurrentWireInEdit(&from);
        control->Select(WireType::Output, out);
        control->SetCurrentWireInEdit(&to);
        control->Select(WireType::Input, in);
    }

    // These three point at components of the "Services" object, which the scene owns; the fixture
    // never deletes them.
    Gamemode_Sandbox* mode = nullptr;
    PlayerEventTriggerController* events = nullptr;
    Wire_WireControl* control = nullptr;
    // Shared by Device() and the balloon test's own builder, so balloons and props never get the
    // same view ID.
    uint32_t nextView = 1001;
};

TEST_F(Devices, AButtonWiredInTwoVisitsPushesTheThrusterForATenthOfASecondPerClick) {
    ButtonController& button = Button("button");
    TrusterController& truster = Truster("truster");
    Wire(button, 0, truster, 0);
    // A link is stored at both ends: each socket holds the other device's GUID and the name of the
    // other socket.
    EXPECT_EQ(button.OutputWires[0].TargetGUID, "truster");
    EXPECT_EQ(button.OutputWires[0].TargetName, "Forward");
    EXPECT_EQ(truster.InputWires[0].TargetGUID, "button");
    EXPECT_EQ(truster.InputWires[0].TargetName, "Out");
    EXPECT_FALSE(control->CatchedWireConnection()) << "a link drops the catch";
    EXPECT_EQ(control->CurrentWireInEdit(), nullptr);

    // The press just sets the button's state; the next step sends the signal and returns the state
    // to None.
    button.SyncSetDown("");  // a press, as it reaches the owner
    Step();
    EXPECT_EQ(button.ButtonState, Wire_ButtonState::None) << "a click sends once";
    EXPECT_TRUE(truster.ForwardMovement);
    const float mass = truster.Rigidbody->Mass();
    // The push scales with mass: a body of mass 2 would be expected to get (0, -20, 0).
    EXPECT_EQ(truster.CurrentForce(), (Vector3{0, -10 * mass, 0})) << "forward is along minus the axis";
    // Nine more steps without a new signal are enough to outlast the 0.1 s hold.
    Step(9);
    EXPECT_FALSE(truster.ForwardMovement) << "it stops 0.1 s after the last signal";
    EXPECT_EQ(truster.CurrentForce(), (Vector3{0, 0, 0}));

    // A sticking button streams every 0.09 s, closer than the thruster's hold, until the next press.
    button.ButtonType = Wire_ButtonType::Sticking;
    button.SyncSetDown("");
    // Checked on every frame, because a stream slower than the hold would show up as single frames
    // without thrust, which one check at the end could miss.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_TRUE(truster.ForwardMovement) << frame;
    }
    // The second press ends the stream, and the thruster then runs out its hold as it did after a
    // single click.
    button.SyncSetDown("");
    Step(9);
    EXPECT_FALSE(truster.ForwardMovement);

    // A signal on a socket that is neither forward nor backward stops it at once.
    truster.SetUpdate("Backward", 1);
    // From here signals are given to the thruster directly, with no button or step between, so
    // each check sees the effect of that one call.
    EXPECT_TRUE(truster.BackwardMovement);
    EXPECT_EQ(truster.CurrentForce(), (Vector3{0, 10 * mass, 0}));
    truster.SetUpdate("Sideways", 1);
    EXPECT_FALSE(truster.BackwardMovement);
    // Both directions are already off after "Sideways", so this shows that a half signal does not
    // start the thruster.
    truster.SetUpdate("Forward", 0.5f);
    EXPECT_FALSE(truster.ForwardMovement) << "only a signal of 1 counts";
}

TEST_F(Devices, TheMenuRefusesSameDirectionsAndMismatchedTypes) {
    ButtonController& button = Button("button");
    // The device class does not matter to this check; what counts is the socket, whose type
    // "Picture" differs from the "Signal" that the button's output allows.
    auto& monitor = Device<TrusterController>(1, "picture", {Socket("Screen", "Picture")}, {});
    // Output to an input of another signal type: no link, and the catch is gone.
    Wire(button, 0, monitor, 0);
    EXPECT_EQ(button.OutputWires[0].TargetGUID, "");
    EXPECT_EQ(monitor.InputWires[0].TargetGUID, "");
    EXPECT_FALSE(control->CatchedWireConnection());
    // Two outputs: refused as well.
    ButtonController& other = Button("other");
    // Written out instead of calling Wire(), which would pick an input on its second visit; here
    // both visits pick an output.
    control->SetCurrentWireInEdit(&button);
    control->Select(WireType::Output, 0);
    control->SetCurrentWireInEdit(&other);
    control->Select(WireType::Output, 0);
    EXPECT_EQ(button.OutputWires[0].TargetGUID, "");
    EXPECT_EQ(other.OutputWires[0].TargetGUID, "");
    // An output may feed an input of its own device.
    Wire(button, 0, button, 0);
    // The input names its own device, so neither an equal GUID on both ends nor a missing second
    // device prevents a link.
    EXPECT_EQ(button.InputWires[0].TargetGUID, "button");
}

TEST_F(Devices, BreakingClearsThePartnerOnlyWhileItStillNamesThisSocket) {
    ButtonController& first = Button("first");
    ButtonController& second = Button("second");
    TrusterController& truster = Truster("truster");
    Wire(first, 0, truster, 0);
    // Rewiring an input does not tidy up the older source, so a socket may name a partner that no
    // longer names it back. Breaking has to cope with such one-sided links.
    Wire(second, 0, truster, 0);  // the input now names the second button; the first still names it
    EXPECT_EQ(first.OutputWires[0].TargetGUID, "truster");
    EXPECT_EQ(truster.InputWires[0].TargetGUID, "second");

    control->SetCurrentWireInEdit(&first);
    // The first button names the thruster, but the thruster's input names the second button. The
    // names do not match, so the break clears the first button's end and nothing else.
    control->Break(WireType::Output, 0);
    EXPECT_EQ(first.OutputWires[0].TargetGUID, "");
    EXPECT_EQ(truster.InputWires[0].TargetGUID, "second") << "the newer wire survives";
    EXPECT_EQ(truster.InputWires[0].TargetName, "Out");

    control->SetCurrentWireInEdit(&truster);
    // Here both ends name each other, so breaking from the input side clears the second button's
    // output as well, GUID and name.
    control->Break(WireType::Input, 0);
    EXPECT_EQ(truster.InputWires[0].TargetGUID, "");
    EXPECT_EQ(second.OutputWires[0].TargetGUID, "");
    EXPECT_EQ(second.OutputWires[0].TargetName, "");

    // A partner that is not one of the local player's props keeps its end.
    ButtonController& theirs = Button("theirs", 2);
    // Both ends are written by hand and agree with each other. Ownership is therefore the one
    // thing that can keep the other end from being cleared.
    truster.InputWires[1].TargetGUID = "theirs";
    truster.InputWires[1].TargetName = "Out";
    theirs.OutputWires[0].TargetGUID = "truster";
    theirs.OutputWires[0].TargetName = "Backward";
    control->SetCurrentWireInEdit(&truster);
    control->Break(WireType::Input, 1);
    EXPECT_EQ(truster.InputWires[1].TargetGUID, "");
    EXPECT_EQ(theirs.OutputWires[0].TargetGUID, "truster");
}

TEST_F(Devices, AGoneSourceReadsAsUnconnectedAndALoadedPropIsFoundBeforeTheOldOne) {
    ButtonController& button = Button("button");
    TrusterController& old = Truster("truster");
    Wire(button, 0, old, 0);
    // Wiring stores names, not pointers, so the partner is still unknown at this point;
    // TargetProp() then finds it by GUID.
    EXPECT_EQ(button.TargetWire(), nullptr) << "looked up on first use";
    EXPECT_EQ(button.TargetProp(), old.Synchronizer.Get());

    // A load rebuilds the thruster under the same GUID while the old one still lives this frame.
    TrusterController& rebuilt = Truster("truster");
    // Two live props now carry the GUID "truster", listed in the order old, rebuilt. The lookup
    // must give the later one, or the wire would hold on to a prop that is about to go.
    EXPECT_EQ(button.OutputWires[0].TargetWire(), &rebuilt);
    // The button had resolved its partner to the old thruster, so this removal leaves it with a
    // dead reference that must not be mistaken for a missing partner.
    Runtime::Get().DestroyImmediate(old.Owner());
    EXPECT_EQ(button.TargetProp(), rebuilt.Synchronizer.Get()) << "a gone cache is looked up again";
    // A press sent through the renewed link shows that signals, and not just lookups, reach the
    // rebuilt thruster.
    button.SyncSetDown("");
    Step();
    EXPECT_TRUE(rebuilt.ForwardMovement);

    // Once the thruster is removed the button's socket forgets its GUID, but keeps the socket name.
    Runtime::Get().DestroyImmediate(rebuilt.Owner());
    EXPECT_FALSE(button.OutputWires[0].Connected());
    EXPECT_EQ(button.OutputWires[0].TargetGUID, "");
    EXPECT_EQ(button.OutputWires[0].TargetName, "Forward");
}

TEST_F(Devices, TheWireDrawingVisitsTheOwnPositionOncePerInput) {
    ButtonController& button = Button("button");
    TrusterController& truster = Truster("truster");
    button.GetTransform().SetPosition({0, 0, 5});
    truster.GetTransform().SetPosition({1, 2, 3});
    // The thruster has two inputs and neither is wired, so its own position appears twice and no
    // line is visible.
    EXPECT_EQ(truster.WirePoints(), (std::vector<Vector3>{{1, 2, 3}, {1, 2, 3}}));
    Wire(button, 0, truster, 0);
    // Input 0 adds the button's position after the first visit home. The line runs out to (0, 0,
    // 5) and comes back to (1, 2, 3) before the next input's turn.
    EXPECT_EQ(truster.WirePoints(), (std::vector<Vector3>{{1, 2, 3}, {0, 0, 5}, {1, 2, 3}}));
}

TEST_F(Devices, OnlyTheOwnersTriggerSignalsAndItsEventEndsWhenTheVisitorGoes) {
    auto& mine =
        Device<TriggerController>(1, "trigger", {}, {Socket("Enter"), Socket("Stay"), Socket("Exit")});
    auto& theirs =
        Device<TriggerController>(2, "their", {}, {Socket("Enter"), Socket("Stay"), Socket("Exit")});
    // Both triggers share one event name, so a held "A" does not tell which of them raised it; the
    // button's state does.
    mine.EventName = theirs.EventName = "A";
    ButtonController& button = Button("button");
    Wire(mine, 0, button, 0);
    // The other player's trigger is wired by hand to the same button socket. Without this link,
    // the missing signal checked below would prove nothing.
    theirs.OutputWires[0].TargetGUID = "button";
    theirs.OutputWires[0].TargetName = "Press";

    SceneObject& visitor = SceneObject::Create("Visitor");
    Collider& body = visitor.AddComponent<BoxCollider>();
    // The other player's trigger raises the event here but sends no signal.
    ComponentHooks::TriggerEnter(theirs, body);
    EXPECT_TRUE(events->IsTriggerDown("A"));
    ComponentHooks::TriggerStay(theirs, body);
    EXPECT_TRUE(events->IsTriggerPressed("A"));
    EXPECT_EQ(button.ButtonState, Wire_ButtonState::None) << "the other player's copy sends no signal";
    ComponentHooks::TriggerEnter(mine, body);
    // The state is read before any step, since a step would send the press on and set it back to
    // None.
    EXPECT_EQ(button.ButtonState, Wire_ButtonState::Pressed) << "one entry, one press";

    // The visitor removed inside: no exit comes, but the held event is let go.
    Runtime::Get().DestroyImmediate(visitor);
    // No exit hook is called for the removed visitor, so the event has to lapse by itself as steps
    // pass without another stay.
    Step(10);
    EXPECT_FALSE(events->IsTriggerPressed("A"));
    EXPECT_EQ(mine.Inside(), 0u);

    // A trigger removed with something inside lets go too.
    SceneObject& second = SceneObject::Create("Second");
    Collider& other = second.AddComponent<BoxCollider>();
    ComponentHooks::TriggerEnter(mine, other);
    ComponentHooks::TriggerStay(mine, other);
    // No step follows before the check, so the trigger must release the event as part of its own
    // removal and not on a later frame.
    Runtime::Get().DestroyImmediate(mine.Owner());
    EXPECT_FALSE(events->IsTriggerPressed("A"));
}

TEST_F(Devices, DynamiteSetToVanishExplodesOnce) {
    auto& dynamite = Device<DynamiteController>(1, "dynamite", {Socket("Fire")}, {});
    dynamite.ExplosionTriggerName = "A";
    dynamite.SetUpdate("Fire", 1);
    dynamite.SetUpdate("Fire", 0.9f);
    // The count of 2 is made up of the signal of 1 and this event. The signal of 0.9 adds nothing;
    // had it counted, there would be 3.
    events->SetTriggerDown("A");
    Step();
    EXPECT_EQ(dynamite.Explosions, 2) << "one that stays explodes on each signal and event";
    dynamite.DestroyAfterExplosion = true;
    // The first of these three calls explodes, raising the count from 2 to 3, and requests the
    // removal. The object still exists for the next two, which must be ignored although one is a
    // valid signal and the other a direct call.
    dynamite.SetUpdate("Fire", 1);
    dynamite.SetUpdate("Fire", 1);
    dynamite.DoExplosion();
    EXPECT_EQ(dynamite.Explosions, 3) << "it asked for its removal and stays quiet until it is gone";

    // Another player's copy does nothing.
    auto& theirs = Device<DynamiteController>(2, "their", {Socket("Fire")}, {});
    // The signal value is valid, so what stops this explosion is that the view belongs to player
    // 2.
    theirs.SetUpdate("Fire", 1);
    EXPECT_EQ(theirs.Explosions, 0);
}

TEST_F(Devices, ABalloonTiesToAPartOrToTheGroundAndItsRopeGoesWithThePart) {
    auto& target = Device<TrusterController>(1, "target", {}, {});
    SceneObject& partObject = SceneObject::Create("Part", &target.GetTransform());
    partObject.GetTransform().SetPosition({0, 1, 0});
    PropPart& part = partObject.AddComponent<PropPart>();
    // Balloons name the part they are tied to by this string together with the prop's view ID.
    part.UniqueID = "0";
    target.Synchronizer->PropParts = {&part};

    // Each balloon gets its own view and rope joint. The attach point starts as a child of the
    // balloon, and syncPrepare() moves it to the part or detaches it into the world.
    auto balloon = [&](const std::string& name) -> BalloonController& {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<VantrelSyncView>().RegisterNow(true,
                                                           SyncViewContainer{name, nextView++, 1, false});
        object.AddComponent<Rigidbody>().SetMass(0.5f);
        object.AddComponent<RopeJoint>();
        SceneObject& attach = SceneObject::Create("Attach", &object.GetTransform());
        auto& b = object.AddComponent<BalloonController>();
        b.AttachPoint = &attach;
        b.AttachPointTransform = &attach.GetTransform();
        return b;
    };
    const uint32_t targetView = target.View()->ViewID();

    BalloonController& tied = balloon("Tied");
    // The first two numbers are the lift factor, 50, and the rope length, 3. Then come the flag
    // for a tie to a prop, the prop's view ID, the part's ID and the attach position.
    tied.syncPrepare(50, 3, true, targetView, "0", Vector3{0, 1.5f, 0});
    EXPECT_TRUE(tied.ConnectedToProp());
    EXPECT_EQ(tied.TargetPart.Get(), &part);
    EXPECT_EQ(tied.AttachPointTransform->Parent(), &partObject.GetTransform())
        << "the rope's end rides the part";
    EXPECT_FLOAT_EQ(tied.Joint->MaxDistance(), 3);
    // Gravity is read from the physics world, so the expected lift follows its setting: with a
    // gravity of 10 it would be 0.5 * 50 * 10 = 250.
    const float g = std::fabs(PhysicsModule::Get().World().Gravity().y);
    EXPECT_FLOAT_EQ(tied.Lift().y, 0.5f * 50 * g) << "fifty times its own weight";

    BalloonController& grounded = balloon("Grounded");
    // With the flag off, the position is a point in the world and the attach point has no parent.
    // The requested length of 7 is not applied: the joint still reads 1.
    grounded.syncPrepare(1, 7, false, 0xFFFFFFFFu, " ", Vector3{4, 0, 4});
    EXPECT_FALSE(grounded.ConnectedToProp());
    EXPECT_EQ(grounded.AttachPointTransform->Parent(), nullptr);
    EXPECT_EQ(grounded.AttachPointTransform->Position(), (Vector3{4, 0, 4}));
    EXPECT_FLOAT_EQ(grounded.Joint->MaxDistance(), 1) << "tied to the ground it keeps the template's rope";

    BalloonController& lost = balloon("Lost");
    // The view ID is valid but no part has this ID, so the balloon stays untied instead of falling
    // back to another part.
    lost.syncPrepare(50, 3, true, targetView, "no such part", Vector3{0, 0, 0});
    EXPECT_FALSE(lost.ConnectedToProp());

    // The tied part's prop removed: the rope's end goes with it and the rope hides for good.
    SceneObject& ropeObject = SceneObject::Create("Rope", &tied.GetTransform());
    auto& line = ropeObject.AddComponent<LineRenderer>();
    auto& rope = ropeObject.AddComponent<DrawBalloonRope>();
    rope.line = &line;
    rope.BalloonController = &tied;
    // One step lets the rope draw itself while still tied, so the later checks show a change and
    // not a rope that never appeared.
    Step();
    EXPECT_EQ(line.PositionCount(), 5u);
    // The attach point is by now a child of the part and is destroyed along with it. The rope must
    // notice that on the next step and stop before using it again.
    Runtime::Get().DestroyImmediate(target.Owner());
    Step();
    EXPECT_FALSE(tied.ConnectedToProp());
    EXPECT_FALSE(ropeObject.ActiveSelf());
    EXPECT_FALSE(rope.Enabled());
}

TEST_F(Devices, AMonitorShowsItsCameraAndFallsBackToTheColourItHadBefore) {
    auto& camera = Device<CameraController>(1, "camera", {}, {Socket("Picture", "Picture")});
    SceneObject& lens = SceneObject::Create("Lens", &camera.GetTransform());
    camera.RenderCamera = &lens.AddComponent<Camera>();
    // Preparing the camera turns it on and gives it a texture of 300 by 256 to draw into.
    camera.syncPrepare();
    EXPECT_TRUE(camera.RenderCamera->Enabled());
    // An ASSERT, because the next two lines go through this pointer and would crash the test run
    // if it were null.
    ASSERT_TRUE(camera.RenderCamera->TargetTexture());
    EXPECT_EQ(camera.RenderCamera->TargetTexture()->Width(), 300);
    EXPECT_EQ(camera.RenderCamera->TargetTexture()->Height(), 256);

    auto& monitor = Device<CameraMonitorController>(1, "monitor", {Socket("Picture", "Picture")}, {});
    SceneObject& screenObject = SceneObject::Create("Screen", &monitor.GetTransform());
    monitor.DisplayRenderer = &screenObject.AddComponent<MeshRenderer>();
    Material& screen = monitor.DisplayRenderer->GetMaterial();
    // The two colours differ, so each check can tell which fallback the monitor used.
    const Color designer{0.1f, 0.1f, 0.1f, 1}, own{0.3f, 0.2f, 0.1f, 1};
    monitor.DefaultColor = designer;
    screen.SetColor(own);

    // Unwired before any picture: the designer's colour.
    monitor.SyncRequestUpdateWires();
    // No picture has been shown yet, so there is no remembered colour to return to and
    // DefaultColor is applied over the screen's own.
    EXPECT_EQ(screen.GetColor(), designer);
    // Wired to a prop that films nothing: unchanged.
    ButtonController& button = Button("button");
    // The wire resolves to an existing prop, but a button has no picture to give, so the monitor
    // treats it like no wire.
    monitor.InputWires[0].TargetGUID = "button";
    monitor.SyncRequestUpdateWires();
    EXPECT_EQ(screen.GetColor(), designer);
    EXPECT_FALSE(monitor.ShowsPicture);
    (void)button;

    // The earlier refreshes painted the screen in the designer's colour, so its own colour is put
    // back. This is the value the monitor must remember when the first picture arrives.
    screen.SetColor(own);
    Wire(camera, 0, monitor, 0);
    EXPECT_TRUE(monitor.ShowsPicture) << "the refresh follows the wiring on the owner at once";
    EXPECT_EQ(screen.GetColor(), (Color{1, 1, 1, 1}));
    // The monitor shows the very texture the camera draws into, not a copy, so it needs no wiring
    // update for each new frame.
    EXPECT_EQ(screen.MainTexture(), camera.RenderTexture());
    control->SetCurrentWireInEdit(&monitor);
    // Breaking the wire refreshes the monitor too, with no separate request: the picture, the
    // white tint and the texture all go.
    control->Break(WireType::Input, 0);
    EXPECT_FALSE(monitor.ShowsPicture);
    EXPECT_EQ(screen.GetColor(), own) << "back to the colour it had before its first picture";
    EXPECT_EQ(screen.MainTexture(), nullptr);

    // A sign keeps the text it was placed with.
    auto& sign = Device<TextMonitorController>(1, "sign", {}, {});
    SceneObject& words = SceneObject::Create("Words", &sign.GetTransform());
    sign.Text = &words.AddComponent<WorldText>();
    sign.syncPrepare("Hello, builders");
    // The sign has no input wires, and an update with nothing connected must not blank its text.
    sign.SyncRequestUpdateWires();
    EXPECT_EQ(sign.Text->Text(), "Hello, builders");
}

TEST(CameraPages, OnlyARuleThatReadsAsTrueLetsTheCamerasBeTaken) {
    // Case and surrounding spaces do not matter, but the word does: an empty rule or "yes" counts
    // as a refusal.
    const std::pair<const char*, bool> cases[] = {{"true", true},   {"True", true},   {" TRUE ", true},
                                                  {"false", false}, {"False", false}, {"", false},
                                                  {"yes", false}};
    for (const auto& [rule, allowed] : cases)
        EXPECT_EQ(QMenu_Tool_CameraBase::CamerasAllowed(rule), allowed) << rule;
}

TEST(BalloonRope, SagsMostInTheMiddleAndKeepsItsEnds) {
    // Five points lie at 0, 1/4, 1/2, 3/4 and 1 of the way, each shifted by the swing and the sag
    // times sin(pi * t). In the middle the sine is 1, so y is -2 - 0.5 = -2.5 and x is 1; at a
    // quarter it is about 0.707. At both ends it is 0.
    const std::vector<Vector3> points =
        DrawBalloonRope::RopePoints({0, 0, 0}, {0, -4, 0}, 5, {1, 0, 0}, {0, -0.5f, 0});
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), (Vector3{0, 0, 0}));
    EXPECT_NEAR(points.back().x, 0, 1e-6);
    EXPECT_NEAR(points.back().y, -4, 1e-6);
    EXPECT_NEAR(points[2].x, 1, 1e-6);
    EXPECT_NEAR(points[2].y, -2.5f, 1e-6);
    EXPECT_NEAR(points[1].x, std::sin(0.25 * 3.14159265), 1e-5);
    // One point cannot form a line, so the result is empty.
    EXPECT_TRUE(DrawBalloonRope::RopePoints({0, 0, 0}, {1, 1, 1}, 1, {}, {}).empty());
    // The phase grows by speed times time: 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(DrawBalloonRope::AdvancePhase(1, 2, 0.5f), 2);
    EXPECT_FLOAT_EQ(DrawBalloonRope::AdvancePhase(6.2f, 1, 0.1f), 0) << "past two pi it starts again";
    // Going backwards, 0.05 - 0.1 falls below zero and the phase jumps to two pi itself; the
    // remainder of -0.05 is not carried over.
    EXPECT_NEAR(DrawBalloonRope::AdvancePhase(0.05f, -1, 0.1f), 6.2831853f, 1e-5);
}

TEST(DeviceSignals, OnlyASignalCloseToOneCounts) {
    // The margin lies between 0.0000005, which passes, and 0.00001, which does not. It absorbs
    // float rounding without letting weaker or stronger signals through.
    const std::pair<float, bool> cases[] = {{1.f, true},       {1.0000005f, true}, {0.9999995f, true},
                                            {1.00001f, false}, {0.f, false},       {-1.f, false},
                                            {2.f, false}};
    for (const auto& [signal, counts] : cases) EXPECT_EQ(Sandbox_Wire::IsOne(signal), counts) << signal;
}

}  // namespace
}  // namespace vantrel::test
