// A build of the content's device props saved and loaded again: each device comes back with its own
// settings, the wires join the rebuilt props, and a balloon is tied to its rebuilt part.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Virtual.h"
#include "game/network/NetworkFixture.h"
#include "game/sandbox/devices/BalloonController.h"
#include "game/sandbox/devices/CameraDevices.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/save/Sandbox_SaveLoad.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Puts the saver and the devices in one scene, with a single local player as the room's whole
// player list and a temporary folder as the game's data folder. The tests share `root` and
// `saver`, and use Settle between changing the scene and looking at it.
class SandboxSaveDevices : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        // A sandbox room, so that props list themselves with the mode as they wake.
        SceneObject::Create("Pool").AddComponent<ObjectInPool>().gamemodesDB =
            Ref<GamemodesDB>(Resources::Load<GamemodesDB>("modes/GamemodesDB"));
        RoomData room;
        room.Data = Virtual::BuildRoomData(0, "Sandbox_Flats", "", 5, "", false, {}, "");
        const PlayerData me{1, "P1", "F1"};
        VantrelNetworkBackground::SetCurrentRoom(
            std::make_shared<const RoomHandler>(room, me, std::vector{me}));
        VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 1000}, {true, false, 1, 1000, 2000});
        // The process id keeps two runs on one machine apart. The folder is cleared first because
        // an earlier process with the same id may have left saves behind, and the listing would
        // count them.
        root = (fs::temp_directory_path() / ("vantrel-sandbox-devices-" + std::to_string(getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root);
        Sandbox_SaveLoad::SetDataFolderPath(root);
        SceneObject& services = SceneObject::Create("Services");
        services.AddComponent<Virtual>().SetEnabled(false);
        services.AddComponent<Gamemode_Sandbox>().SetEnabled(false);  // the prop registry, without rounds
        saver = &services.AddComponent<Sandbox_SaveLoad>();
    }
    // Virtual::v is static and would carry its reference into the next test, so it is reset before
    // the base teardown.
    void TearDown() override {
        Virtual::v.Reset();
        fs::remove_all(root);
        NetworkTest::TearDown();
    }

    /// The local player's copy of a device template, with its identity given at once.
    template <class T>
    T& Spawn(const std::string& name, Vector3 at) {
        SceneObject* made = Virtual::Instantiate("sandbox/devices/" + name, at, Quaternion::Identity());
        EXPECT_TRUE(made) << name;
        made->GetComponent<PropSynchronizer>()->CreateGUID();
        return *made->GetComponent<T>();
    }
    // Finds the single T in the scene and fails the test when the count is not one. It does not
    // suit the balloons, because two of them come back.
    template <class T>
    static T& Only() {
        const auto all = Runtime::Get().FindAll<T>();
        EXPECT_EQ(all.size(), 1u) << "one of each after the load";
        return *all.front();
    }
    // The identity sits on the PropSynchronizer beside the device, not on the device itself. It is
    // returned as a copy, so it can be kept after the prop is destroyed.
    static std::string GuidOf(const Component& device) {
        return device.Owner().GetComponent<PropSynchronizer>()->UniqueGUID;
    }
    // Spawning, wiring, destroying and loading may leave work to later frames; three rounds let it
    // finish before the test looks.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Pass();
            Step();
        }
    }

    std::string root;
    // Owned by the Services object in the scene, so the fixture does not delete it.
    Sandbox_SaveLoad* saver = nullptr;
};

// Nine props are configured, written to disk, destroyed and loaded from the listed save. The
// references taken here dangle after the destroy, so the later checks use fresh lookups and GUID
// strings copied beforehand.
TEST_F(SandboxSaveDevices, EveryDeviceComesBackWithItsSettingsAndItsWires) {
    auto& button = Spawn<ButtonController>("Button", {0, 0, 0});
    auto& truster = Spawn<TrusterController>("Truster", {2, 0, 0});
    auto& trigger = Spawn<TriggerController>("Trigger", {4, 0, 0});
    auto& dynamite = Spawn<DynamiteController>("Dynamite", {6, 0, 0});
    auto& sign = Spawn<TextMonitorController>("TextMonitor", {8, 0, 0});
    auto& camera = Spawn<CameraController>("Camera", {10, 0, 0});
    auto& monitor = Spawn<CameraMonitorController>("CameraMonitor", {12, 0, 0});
    auto& tied = Spawn<BalloonController>("Balloon", {2, 3, 0});
    auto& loose = Spawn<BalloonController>("Balloon", {14, 3, 0});
    Settle();
    truster.Prepare("Up", "Down", 7.5f);
    trigger.Prepare("Boom");
    // The order is radius, damage, trigger name, destroy after explosion. Radius 3 and damage 40
    // differ, so a save that swapped the two would fail the checks after the load.
    dynamite.Prepare(3.f, 40.f, "Boom", true);
    sign.Prepare("Welcome");
    camera.Prepare();
    monitor.Prepare();
    PropPart* trusterPart = truster.Owner().GetComponent<PropSynchronizer>()->FindPropPart("0");
    ASSERT_TRUE(trusterPart);
    // One balloon hangs on the thruster's part "0" and the other on the ground, so both answers of
    // ConnectedToProp pass through the save.
    tied.Prepare(1.5f, 4.f, true, trusterPart, {2, 0.5f, 0});
    loose.Prepare(2.f, 6.f, false, nullptr, {14, 0, 1});
    // The button drives the thruster forward; the camera feeds the monitor.
    button.OutputWires[0].TargetGUID = GuidOf(truster);
    button.OutputWires[0].TargetName = "Forward";
    // The other end of the same wire. Each end stores its partner's GUID and wire name, so both
    // have to be filled in.
    truster.InputWires[0].TargetGUID = GuidOf(button);
    truster.InputWires[0].TargetName = "Out";
    camera.OutputWires[0].TargetGUID = GuidOf(monitor);
    camera.OutputWires[0].TargetName = monitor.InputWires[0].ThisName;
    monitor.InputWires[0].TargetGUID = GuidOf(camera);
    monitor.InputWires[0].TargetName = camera.OutputWires[0].ThisName;
    // The wire fields were assigned directly, so each device is asked to take them up before the
    // save.
    for (Sandbox_Wire* w : std::initializer_list<Sandbox_Wire*>{&button, &truster, &camera, &monitor})
        w->RequestUpdateWires();
    Settle();
    const std::string trusterGUID = GuidOf(truster), cameraGUID = GuidOf(camera), buttonGUID = GuidOf(button);

    // The empty last argument asks for a new save; a folder path there would overwrite that save.
    ASSERT_TRUE(saver->SaveGame("Devices", "", nullptr, Sandbox_SaveType::AllObjects, nullptr, ""));
    saver->UpdateManifestListDatabase(nullptr);
    saver->UpdateLoadedSavedGames();
    ASSERT_EQ(saver->LastLoadadedGames.size(), 1u);
    const Sandbox_LoadedSave save = saver->LastLoadadedGames[0];
    ASSERT_TRUE(save.PropsData() && save.WiresData());
    // Nine devices were spawned: eight must carry a record, and the button adds one to `buttons`
    // only if its Data is null. The wire list then holds seven, the nine without the two balloons.
    std::size_t records = 0, buttons = 0;
    for (const Sandbox_ToolContainer& tool : *save.PropsData()->AllTools) {
        if (tool.ToolTag == "Button")
            buttons += !tool.Data.has_value();
        else
            records += tool.Data.has_value();
    }
    EXPECT_EQ(records, 8u) << "every device but the button keeps a record";
    EXPECT_EQ(buttons, 1u) << "the button's record is null";
    EXPECT_EQ(save.WiresData()->AllWireProps->size(), 7u) << "every wired device, balloons are not";

    for (PropSynchronizer* prop : Runtime::Get().FindAll<PropSynchronizer>())
        Runtime::Get().Destroy(prop->Owner());
    Settle();
    // The scene must be empty here, or the lookups below could find an old device and pass without
    // any load.
    ASSERT_TRUE(Runtime::Get().FindAll<PropSynchronizer>().empty());
    saver->LoadGame(save);
    Settle();

    const TrusterController& t = Only<TrusterController>();
    EXPECT_EQ(t.Force, 7.5f);
    EXPECT_EQ(t.ForwardEventName, "Up");
    EXPECT_EQ(t.BackwardEventName, "Down");
    EXPECT_EQ(Only<TriggerController>().EventName, "Boom");
    const DynamiteController& d = Only<DynamiteController>();
    EXPECT_EQ(d.Radius, 3.f);
    EXPECT_EQ(d.Damage, 40.f);
    EXPECT_EQ(d.ExplosionTriggerName, "Boom");
    EXPECT_TRUE(d.DestroyAfterExplosion);
    EXPECT_EQ(Only<TextMonitorController>().TextData, "Welcome");

    ButtonController& b = Only<ButtonController>();
    // The identity must survive the load, because the stored wires find their targets by GUID.
    EXPECT_EQ(GuidOf(b), buttonGUID);
    EXPECT_EQ(b.OutputWires[0].TargetGUID, trusterGUID);
    EXPECT_EQ(b.TargetWire(), &t) << "the wire reaches the rebuilt thruster";
    CameraMonitorController& m = Only<CameraMonitorController>();
    EXPECT_EQ(m.InputWires[0].TargetGUID, cameraGUID);
    EXPECT_TRUE(m.ShowsPicture) << "the monitor shows the rebuilt camera";

    // A balloon tied to anything but the rebuilt thruster leaves tiedToThruster at 0, so the two
    // counts of 1 also prove that neither balloon changed its kind.
    int tiedToThruster = 0, toGround = 0;
    for (BalloonController* balloon : Runtime::Get().FindAll<BalloonController>()) {
        if (balloon->ConnectedToProp()) {
            tiedToThruster +=
                balloon->TargetPart->Synchronizer.Get() == t.Owner().GetComponent<PropSynchronizer>();
            EXPECT_EQ(balloon->MaxDistance, 4.f);
        } else {
            ++toGround;
            EXPECT_EQ(balloon->Force, 2.f);
        }
    }
    EXPECT_EQ(tiedToThruster, 1);
    EXPECT_EQ(toGround, 1);
}

// The record is cut off in the middle of its JSON. The prop must still be built, with the damage
// read from an untouched Dynamite at the start.
TEST_F(SandboxSaveDevices, ARecordThatCannotBeReadLeavesTheDeviceAsItsTemplateMadeIt) {
    const float templateDamage = Spawn<DynamiteController>("Dynamite", {0, 0, 0}).Damage;
    Settle();
    Sandbox_PropData props = saver->CollectProps(Sandbox_SaveType::AllObjects);
    ASSERT_EQ(props.AllTools->size(), 1u);
    (*props.AllTools)[0].Data = std::string("{\"Damage\":");
    for (PropSynchronizer* prop : Runtime::Get().FindAll<PropSynchronizer>())
        Runtime::Get().Destroy(prop->Owner());
    Settle();
    // A save can be put together in memory: an empty manifest, the changed props and no wire data.
    saver->LoadGame(Sandbox_LoadedSave(Sandbox_Save_Manifest{}, props, std::nullopt));
    Settle();
    EXPECT_EQ(Only<DynamiteController>().Damage, templateDamage);
}

// Two kinds of "off" are compared: SetEnabled(false) stops the component, while SetActive(false)
// hides its whole object. Collecting wires must skip just the second.
TEST_F(SandboxSaveDevices, ADeviceSwitchedOffOnThisPeerKeepsItsWiresAndAHiddenOneDoesNot) {
    auto& truster = Spawn<TrusterController>("Truster", {0, 0, 0});
    auto& trigger = Spawn<TriggerController>("Trigger", {2, 0, 0});
    auto& hidden = Spawn<DynamiteController>("Dynamite", {4, 0, 0});
    Settle();
    // The copies of another player's devices run switched off on this peer.
    truster.SetEnabled(false);
    trigger.SetEnabled(false);
    hidden.Owner().SetActive(false);
    const Sandbox_WireData wires = saver->CollectWires(Sandbox_SaveType::AllObjects);
    ASSERT_TRUE(wires.AllWireProps);
    std::vector<std::string> saved;
    for (const Sandbox_Save_WireProp& device : *wires.AllWireProps)
        saved.push_back(device.PropGUID.value_or(""));
    // The comparison covers order as well as content: thruster, then trigger, as spawned. A device
    // without a GUID would show up as an empty string and fail here.
    EXPECT_EQ(saved, (std::vector<std::string>{GuidOf(truster), GuidOf(trigger)}));
}

}  // namespace
}  // namespace vantrel::test
