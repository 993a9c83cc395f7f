// The seat of a vehicle and the N key: one press takes the seat or leaves it, whatever the order in
// which the look panel and the vehicle read the key in that frame.
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/RegisterTypes.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/RegisterTypes.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Mobile.h"
#include "game/player/RegisterTypes.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/RegisterTypes.h"
#include "game/world/RegisterTypes.h"
#include "game/world/VehicleControllerBase.h"

namespace vantrel::test {

/// Enters its vehicle when N goes down, as the look panel does for the vehicle under the crosshair.
class EnterOnN : public Component {
public:
    static void Describe(Type<EnterOnN>&) {}
    Ref<VehicleControllerBase> vehicle;
    Ref<Mobile> input;
    void OnUpdate() override {
        if (vehicle && input && input->GetKeyDown(Key::N)) vehicle->EnterToCar();
    }
};

namespace {

class VehicleSeat : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        core::RegisterTypes(TypeRegistry::Get());
        player::RegisterTypes(TypeRegistry::Get());
        session::RegisterTypes(TypeRegistry::Get());
        world::RegisterTypes(TypeRegistry::Get());
        hud::RegisterTypes(TypeRegistry::Get());
        TypeRegistry::Get().Add<EnterOnN>();
        UseTables();
        EnterRoom({1, 2});
        Input::Get().Reset();
    }
    void TearDown() override {
        Input::Get().Reset();
        Virtual::v.Reset();
        NetworkTest::TearDown();
    }
    /// One frame with the input module's part before it.
    static void Frame() {
        Input::Get().Update();
        Step();
    }
    /// The services, the input, and the local player's server-side object with its body.
    static void LocalPlayer() {
        SceneObject& services = SceneObject::Create("Services");
        Virtual& core = services.AddComponent<Virtual>();
        core.SetEnabled(false);
        core.mobile = &SceneObject::Create("Input").AddComponent<Mobile>();
        SceneObject& server = SceneObject::Create("PlayerOnServer");
        auto& me = server.AddComponent<PlayerOnServer_Main>();
        me.VView = &View(server, 1000, false);
        me.PlayerID = 1;
        SceneObject& bodyObject = SceneObject::Create("Body");
        auto& body = bodyObject.AddComponent<PlayerGameModeController>();
        body.VView = &View(bodyObject, 1001, false);
        body.PlayerTransform = &bodyObject.GetTransform();
        me.Player = &body;
    }
    static VantrelSyncView& View(SceneObject& o, uint32_t id, bool scene) {
        auto& view = o.AddComponent<VantrelSyncView>();
        view.RegisterNow(true, SyncViewContainer{o.Name(), id, 1, scene});
        return view;
    }
};

TEST_F(VehicleSeat, OnePressOfNTakesTheSeatOrLeavesItAndNeverBoth) {
    LocalPlayer();
    Mobile& input = *Virtual::v->mobile.Get();
    PlayerGameModeController& body = *Virtual::v->MyPlayer()->Player.Get();

    struct Case {
        const char* name;
        bool panelFirst;  // the look panel reads the key before the vehicle does
        bool seated;
        VehicleState after;
    };
    uint32_t viewID = 10;
    for (const Case& c : {Case{"enter, panel first", true, false, VehicleState::LockedByMine},
                          Case{"leave, panel after", false, true, VehicleState::Free}}) {
        EnterOnN* panel = nullptr;
        if (c.panelFirst) panel = &SceneObject::Create("Panel").AddComponent<EnterOnN>();
        SceneObject& car = SceneObject::Create("Car");
        View(car, ++viewID, true);
        auto& seat = car.AddComponent<VehicleControllerBase>();
        seat.ExitPoint = &SceneObject::Create("Door").GetTransform();
        if (!c.panelFirst) panel = &SceneObject::Create("Panel").AddComponent<EnterOnN>();
        panel->vehicle = &seat;
        panel->input = &input;
        Frame();
        if (c.seated) seat.EnterToCar();
        Frame();
        ASSERT_EQ(seat.State, c.seated ? VehicleState::LockedByMine : VehicleState::Free) << c.name;
        Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::N});
        Frame();
        EXPECT_EQ(seat.State, c.after) << c.name;
        Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::N});
        Frame();
        EXPECT_EQ(seat.State, c.after) << c.name;
        EXPECT_EQ(body.State, c.after == VehicleState::Free ? PlayerGameModeController::PlayerState::Show
                                                            : PlayerGameModeController::PlayerState::Hide)
            << c.name;
        Runtime::Get().Destroy(*panel);
    }
}

// The driver of a removed car is brought back while the map goes on; when the map itself is going, only
// the driver's page is put back to the plain game, and no body is made.
TEST_F(VehicleSeat, ARemovedCarRespawnsItsDriverOnlyWhileTheSceneLives) {
    SceneObject& menuObject = SceneObject::Create("Menu");
    Runtime::Get().KeepAcrossScenes(menuObject);
    CurrentMenu& menu = menuObject.AddComponent<CurrentMenu>();
    LocalPlayer();
    Runtime::Get().SetSceneBuilder([](const std::string&) { return true; });
    struct Case {
        bool unload;
        const char* page;
    };
    uint32_t viewID = 20;
    for (const Case& c : {Case{false, "Game"}, Case{true, "Game_Car"}}) {
        SceneObject& car = SceneObject::Create("Car");
        View(car, ++viewID, true);
        auto& seat = car.AddComponent<CarControl>();
        seat.ExitPoint = &SceneObject::Create("Door").GetTransform();
        Frame();
        seat.EnterToCar();
        Frame();
        ASSERT_EQ(seat.State, VehicleState::LockedByMine);
        ASSERT_EQ(menu.theMenu(), "Game_Car");
        if (c.unload)
            Runtime::Get().LoadScene("Next");
        else
            Runtime::Get().Destroy(car);
        Frame();
        EXPECT_EQ(menu.GameMenuMode, "") << c.unload;
        EXPECT_EQ(menu.theMenu(), c.page) << c.unload;
    }
    Runtime::Get().DestroyImmediate(menuObject);
}

}  // namespace
}  // namespace vantrel::test
