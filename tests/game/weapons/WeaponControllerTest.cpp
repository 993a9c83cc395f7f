// The armed body of the content, offline, where the local copy decides: switching, firing, reloading,
// what a peer may ask of the held weapon, and the switch that arrives while another runs.
#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/HeadsUpReadouts.h"
#include "game/player/Damager.h"
#include "game/player/SkinHelper.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponGunBase.h"
#include "game/weapons/WeaponMotion.h"
#include "game/weapons/WeaponShotgun.h"
#include "game/weapons/WeaponsFixture.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class ArmedBody : public WithGameContent<WeaponsTest> {
protected:
    void TearDown() override {
        Input::Get().Reset();
        WeaponsTest::TearDown();
    }

    /// The content's body with the given loadout, stepped until its first weapon is in hand.
    void Spawn(const std::vector<std::pair<std::string, std::string>>& loadout) {
        SetLoadout(loadout);
        SceneObject* proto = Resources::LoadTemplate("weapons/ArmedBody");
        ASSERT_TRUE(proto);
        SceneObject& body = Runtime::Get().Instantiate(*proto);
        controller_ = body.GetComponent<WeaponController>();
        inventory_ = body.GetComponent<InventoryMilitary>();
        ASSERT_TRUE(controller_ && inventory_);
        SettleSwitch();
    }
    void SettleSwitch() {
        for (int i = 0; i < 120 && (controller_->WeaponChangeInProgress || !controller_->HasLastWeapon); ++i)
            Frame();
        for (int i = 0; i < 60 && controller_->WeaponChangeInProgress; ++i) Frame();
    }
    /// One frame with what the game's modules do around it: input, then the resource loads.
    static void Frame() {
        Input::Get().Update();
        Resources::Pump();
        Step();
    }
    static void Key(vantrel::Key key, bool down) {
        Input::Get().Inject({.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, .key = key});
    }
    static void Press(vantrel::Key key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    std::string Held() const { return controller_->CurrentWeapon.Weapon.Name; }
    int16_t Magazine(int slot = 0) const { return inventory_->_Items[slot].AmmoIN; }

    InventoryMilitary* inventory_ = nullptr;
};

const std::vector<std::pair<std::string, std::string>> Combat = {
    {"AMM", "Standard"}, {"1914", "Standard"}, {"GrenadeExplosive", "Standard"}, {"Crowbar", "Standard"}};

TEST_F(ArmedBody, TheFirstSlotIsHeldAndTheNumberKeysAndTheWheelSwitch) {
    Spawn(Combat);
    EXPECT_EQ(Held(), "AMM");
    ASSERT_TRUE(controller_->CurrentWeapon.WeaponBase);
    ASSERT_TRUE(controller_->CurrentWeapon.FirstObject);
    EXPECT_EQ(controller_->CurrentWeapon.FirstObject->GetTransform().Parent(),
              controller_->FirstWeaponAttach.Get());

    Press(vantrel::Key::Alpha2);
    SettleSwitch();
    EXPECT_EQ(Held(), "1914");
    EXPECT_EQ(controller_->currentWeaponID, 1);

    Input::Get().Inject({.kind = InputEvent::Kind::Wheel, .wheel = -1});
    Frame();
    SettleSwitch();
    EXPECT_EQ(Held(), "AMM");
}

/// The skin that each of the held weapon's two models wears.
std::pair<std::string, std::string> Skins(const WeaponController& controller) {
    auto skin = [](SceneObject* model) {
        SkinHelper* helper = model ? model->GetComponent<SkinHelper>() : nullptr;
        return helper ? helper->LastSkin : std::string("no helper");
    };
    return {skin(controller.CurrentWeapon.FirstObject.Get()),
            skin(controller.CurrentWeapon.ThirdObject.Get())};
}

// Each slot's skin goes on both models of the weapon in hand and comes with it as the wheel turns: up to
// the next occupied slot and past the last to the first, down to the previous and before the first to
// the last.
TEST_F(ArmedBody, TheWeaponInHandWearsItsSlotsSkinAcrossWheelSwitches) {
    Spawn({{"AMM", "Neon"}, {"1914", "Royal"}, {"None", "Standard"}, {"Crowbar", "Desert"}});
    auto settleSkins = [&] {
        SettleSwitch();
        for (int i = 0; i < 5; ++i) Frame();
    };
    settleSkins();
    ASSERT_EQ(Held(), "AMM");
    EXPECT_EQ(Skins(*controller_), std::make_pair(std::string("Neon"), std::string("Neon")));
    const std::vector<std::pair<float, std::pair<std::string, std::string>>> turns = {
        {1, {"1914", "Royal"}},
        {1, {"Crowbar", "Desert"}},
        {1, {"AMM", "Neon"}},
        {-1, {"Crowbar", "Desert"}}};
    for (const auto& [wheel, expected] : turns) {
        Input::Get().Inject({.kind = InputEvent::Kind::Wheel, .wheel = wheel});
        Frame();
        settleSkins();
        EXPECT_EQ(Held(), expected.first) << "wheel " << wheel;
        EXPECT_EQ(Skins(*controller_), std::make_pair(expected.second, expected.second)) << expected.first;
    }
}

TEST_F(ArmedBody, HoldingFireOnTheRifleSpendsOneRoundPerIntervalAndReloadRefills) {
    Spawn(Combat);
    const int16_t full = Magazine();
    Key(vantrel::Key::Mouse0, true);
    const float start = Time::Now();
    while (Time::Now() - start < 0.5f) Frame();
    Key(vantrel::Key::Mouse0, false);
    Frame();
    const int16_t spent = static_cast<int16_t>(full - Magazine());
    EXPECT_GE(spent, 4);  // 0.11 s apart over half a second
    EXPECT_LE(spent, 6);

    const int16_t reserve = inventory_->_Items[0].AmmoHas;
    Press(vantrel::Key::R);
    EXPECT_TRUE(controller_->ReloadingNaw);
    EXPECT_EQ(Magazine(), full);
    EXPECT_EQ(inventory_->_Items[0].AmmoHas, reserve - spent);
    // Switching waits for the reload to end.
    Press(vantrel::Key::Alpha2);
    EXPECT_EQ(Held(), "AMM");
    EXPECT_FALSE(controller_->WeaponChangeInProgress);
}

TEST_F(ArmedBody, ThePistolFiresOncePerClickAndDryClicksWhenEmpty) {
    Spawn(Combat);
    Press(vantrel::Key::Alpha2);
    SettleSwitch();
    Key(vantrel::Key::Mouse0, true);
    for (int i = 0; i < 40; ++i) Frame();
    Key(vantrel::Key::Mouse0, false);
    Frame();
    EXPECT_EQ(Magazine(1), 11);

    inventory_->_Items[1].AmmoIN = 0;
    const float start = Time::Now();
    while (Time::Now() - start < 0.3f) Frame();
    Press(vantrel::Key::Mouse0);
    EXPECT_EQ(Magazine(1), 0);
}

// Empty hands: whatever was held goes, so that the last weapon cannot go on firing.
TEST_F(ArmedBody, LosingTheLastWeaponLeavesTheHandsEmpty) {
    Spawn({{"AMM", "Standard"}});
    Ref<SceneObject> rifle = controller_->CurrentWeapon.FirstObject;
    ASSERT_TRUE(rifle);
    inventory_->RemoveItem("AMM", true);
    SettleSwitch();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(rifle);
    EXPECT_FALSE(controller_->CurrentWeapon.WeaponBase);
    EXPECT_EQ(controller_->CurrentWeapon.Weapon.WeaponType, TypeOfWeapon::None);
    EXPECT_FALSE(controller_->HasLastWeapon);
}

// The drop button shows while the weapon in hand can be dropped; empty hands have nothing to drop.
TEST_F(ArmedBody, TheDropButtonGoesWithTheLastWeapon) {
    Spawn({{"AMM", "Standard"}});
    SceneObject& panel = SceneObject::Create("DropPanel");
    SceneObject& button = SceneObject::Create("Drop", &panel.GetTransform());
    auto& drop = panel.AddComponent<SetActiveByDropableWeapon>();
    drop.All = &button;
    drop.WeaponController = controller_;
    Frame();
    EXPECT_TRUE(button.ActiveSelf());
    inventory_->RemoveItem("AMM", true);
    SettleSwitch();
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_FALSE(controller_->CurrentWeapon.WeaponBase);
    EXPECT_FALSE(button.ActiveSelf());
}

// A copy that gets several switches at once, as a late joiner does, ends with the last one.
TEST_F(ArmedBody, ASwitchThatArrivesDuringAnotherRunsWhenItEnds) {
    Spawn(Combat);
    controller_->SyncChangeWeapon("1914", 1, "Standard");
    controller_->SyncChangeWeapon("Crowbar", 3, "Standard");
    controller_->SyncChangeWeapon("GrenadeExplosive", 2, "Standard");
    EXPECT_TRUE(controller_->HasQueuedSwitch());
    SettleSwitch();
    SettleSwitch();
    EXPECT_EQ(Held(), "GrenadeExplosive");
    EXPECT_FALSE(controller_->HasQueuedSwitch());
}

TEST_F(ArmedBody, APeerMayAskOnlyForTheRelayedTimedCallsAndRoutines) {
    Spawn({{"PumpShotgun", "Standard"}});
    auto* shotgun = dynamic_cast<WeaponShotgun*>(controller_->CurrentWeapon.WeaponBase.Get());
    ASSERT_TRUE(shotgun);
    controller_->SyncMethodToInvoke("ReloadingReadyToAmmo", 0);
    controller_->SyncMethodToInvoke("Fire", 0);
    controller_->SyncThrowToAllCoroutine("UpdateSyncXY", 1);
    EXPECT_FALSE(shotgun->IsAnyCallPending());
    controller_->SyncMethodToInvoke("PlayEndReloading", 0);
    EXPECT_TRUE(shotgun->IsCallPending(&WeaponShotgun::PlayEndReloading));
}

// The heads-up display asks the held weapon whether it takes rounds and reloads: a knife does not; the
// single-use knife and the scanner keep the answer of every weapon.
TEST_F(ArmedBody, OnlyTheKnifeSaysItNeedsNoRoundsAndNoReload) {
    Spawn({{"Crowbar", "Standard"}, {"Shiv", "Standard"}, {"DNA_Scanner", "Standard"}});
    const std::vector<std::pair<vantrel::Key, bool>> held = {
        {vantrel::Key::Alpha1, false}, {vantrel::Key::Alpha2, true}, {vantrel::Key::Alpha3, true}};
    for (const auto& [key, needs] : held) {
        Press(key);
        SettleSwitch();
        WeaponGunBase* weapon = controller_->CurrentWeapon.WeaponBase.Get();
        ASSERT_TRUE(weapon) << Held();
        EXPECT_EQ(weapon->NeedAmmo(), needs) << Held();
        EXPECT_EQ(weapon->NeedReload(), needs) << Held();
    }
}

TEST_F(ArmedBody, ASwipeOnTheIconSwitchesOnlyBeyondFortyReferenceUnits) {
    Spawn(Combat);
    SceneObject& icon = SceneObject::Create("Icon");
    auto& swipe = icon.AddComponent<WeaponDragSelection>();
    swipe.WeaponController = controller_;
    swipe.BeginDrag({100, 300});
    swipe.EndDrag({120, 300}, 960);  // exactly 40 units of a 1920-wide screen
    Frame();
    EXPECT_FALSE(controller_->WeaponChangeInProgress);
    swipe.BeginDrag({100, 300});
    swipe.EndDrag({120.5f, 300}, 960);
    SettleSwitch();
    EXPECT_EQ(Held(), "1914");
}

// The touch screen's aim, fire and reload buttons sit in the body's interface and find its controller.
TEST_F(ArmedBody, TheWeaponButtonsShowWhatTheHeldWeaponCanDo) {
    Spawn({{"AMM", "Standard"}, {"Crowbar", "Standard"}});
    SceneObject& hud = SceneObject::Create("Hud", &controller_->Owner().GetTransform());
    SceneObject& aim = SceneObject::Create("AimButton", &hud.GetTransform());
    SceneObject& fire = SceneObject::Create("FireButton", &hud.GetTransform());
    SceneObject& reload = SceneObject::Create("ReloadButton", &hud.GetTransform());
    hud.AddComponent<AimKeyController>().Button = &aim;
    hud.AddComponent<FireKeyController>().Button = &fire;
    hud.AddComponent<ReloadKeyController>().Button = &reload;
    struct Case {
        vantrel::Key key;
        const char* weapon;
        bool aims, fires, reloads;
    };
    for (const Case& c : {Case{vantrel::Key::Alpha1, "AMM", true, true, true},
                          Case{vantrel::Key::Alpha2, "Crowbar", false, true, false}}) {
        Press(c.key);
        SettleSwitch();
        Frame();
        ASSERT_EQ(Held(), c.weapon);
        EXPECT_EQ(aim.ActiveSelf(), c.aims) << c.weapon;
        EXPECT_EQ(fire.ActiveSelf(), c.fires) << c.weapon;
        EXPECT_EQ(reload.ActiveSelf(), c.reloads) << c.weapon;
    }
}

// The finger's own path counts: a touch screen leaves the mouse where it was.
TEST_F(ArmedBody, AFingerSwipedAcrossTheIconSwitchesWhereverTheMouseIs) {
    Spawn(Combat);
    if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
    Input::Get().SetScreenSize(1280, 720);
    Input::Get().SetMouseCaptured(false);
    SceneObject& hud = SceneObject::Create("Hud");
    hud.AddComponent<Canvas>();
    SceneObject& icon = SceneObject::Create("Icon", &hud.GetTransform());
    icon.AddComponent<RectTransform>().Place({0, 0}, {640, 360}, {200, 100});
    icon.AddComponent<Panel>();
    icon.AddComponent<DragArea>();
    icon.AddComponent<WeaponDragSelection>().WeaponController = controller_;
    Step();
    using K = InputEvent::Kind;
    Input::Get().Inject({.kind = K::TouchDown, .position = {600, 360}, .finger = 7});
    Step();
    Input::Get().Inject({.kind = K::TouchMove, .position = {680, 360}, .finger = 7});
    Step();
    Input::Get().Inject({.kind = K::TouchUp, .position = {680, 360}, .finger = 7});
    Step();
    SettleSwitch();
    EXPECT_EQ(Held(), "1914") << "80 pixels of 1280 are 120 reference units";
}

/// A damageable crate straight ahead of the body's eye.
Damager& Crate(float distance) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({0, 1.6f, distance});
    crate.AddComponent<BoxCollider>();
    return crate.AddComponent<Damager>();
}

TEST_F(ArmedBody, AKnifeHitsAfterItsDelayAndTheSingleUseKnifeSurvivesACrate) {
    Spawn({{"None", "Standard"}, {"None", "Standard"}, {"None", "Standard"}, {"Shiv", "Standard"}});
    ASSERT_EQ(Held(), "Shiv");
    const Ref<Damager> crate(Crate(1.2f));
    Step(2);
    Press(vantrel::Key::Mouse0);
    EXPECT_FLOAT_EQ(crate->GetHealth(), 100) << "the hit waits for the swing";
    const float start = Time::Now();
    while (Time::Now() - start < 0.3f && crate && crate->GetHealth() > 0) Frame();
    EXPECT_TRUE(!crate || crate->GetHealth() == 0) << "the crate broke";
    EXPECT_TRUE(inventory_->HasItem("Shiv")) << "a crate is no player";
}

/// A standing figure's capsule around the ray's height, `distance` ahead, on `layer`.
Damager& Figure(float distance, int layer) {
    SceneObject& figure = SceneObject::Create("Figure");
    figure.SetLayer(layer);
    figure.GetTransform().SetPosition({0, 1, distance});
    auto& capsule = figure.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(2);
    Damager& damager = figure.AddComponent<Damager>();
    damager.ParticleType = DamagerParticleType::Blood;
    return damager;
}

// The swing starts inside the holder's own capsule, on the layer the weapons leave out; the other player,
// a step ahead on the players' layer, takes the blow, not the holder.
TEST_F(ArmedBody, TheCrowbarReachesThePlayerAStepAheadFromInsideItsOwnBody) {
    Spawn({{"None", "Standard"}, {"None", "Standard"}, {"None", "Standard"}, {"Crowbar", "Standard"}});
    ASSERT_EQ(Held(), "Crowbar");
    Damager& own = Figure(0, 18);
    Damager& other = Figure(1.2f, 19);
    Step(2);
    Press(vantrel::Key::Mouse0);
    const float start = Time::Now();
    while (Time::Now() - start < 0.4f && other.GetHealth() == 100) Frame();
    EXPECT_FLOAT_EQ(other.GetHealth(), 50);
    EXPECT_FLOAT_EQ(own.GetHealth(), 100);
}

// A shot pushes the loose crate it hits; the hidden-role gun leaves it where it is.
TEST_F(ArmedBody, ARifleShotPushesALooseCrateButTheMurderGunDoesNot) {
    Spawn({{"AMM", "Standard"}, {"MurderGun", "Standard"}});
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({0, 1.6f, 4});
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    for (const auto& [key, pushes] : std::vector<std::pair<vantrel::Key, bool>>{
             {vantrel::Key::Alpha1, true}, {vantrel::Key::Alpha2, false}}) {
        Press(key);
        SettleSwitch();
        for (int i = 0; i < 30; ++i) Frame();
        crate.GetTransform().SetPosition({0, 1.6f, 4});
        body.SetVelocity({});
        body.SetAngularVelocity({});
        const int16_t before = inventory_->_Items[key == vantrel::Key::Alpha1 ? 0 : 1].AmmoIN;
        Press(vantrel::Key::Mouse0);
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_LT(inventory_->_Items[key == vantrel::Key::Alpha1 ? 0 : 1].AmmoIN, before) << Held();
        EXPECT_EQ(body.Velocity().z > 0.01f, pushes) << Held() << " " << body.Velocity().z;
    }
}

// The explosion shows its thrower the hit marker, also when the thrower's hands are empty by then.
TEST_F(ArmedBody, AGrenadeExplosionShowsTheHitMarkerToAThrowerWithEmptyHands) {
    Spawn({{"None", "Standard"}});
    ASSERT_FALSE(controller_->CurrentWeapon.WeaponBase);
    SceneObject& hud = SceneObject::Create("Hud");
    auto& cross = hud.AddComponent<CrosshairController>();
    cross.MainImageTR = &SceneObject::Create("Cross", &hud.GetTransform()).AddComponent<RectTransform>();
    SceneObject& marker = SceneObject::Create("Hit", &hud.GetTransform());
    cross.Hit = &marker;
    CrosshairController::instance = &cross;
    marker.SetActive(false);
    Frame();
    SceneObject* proto = Resources::LoadTemplate("weapons/ThrownGrenade");
    ASSERT_TRUE(proto);
    Ref<SceneObject> grenade(&Runtime::Get().Instantiate(*proto));
    grenade->GetTransform().SetPosition({0, 20, 30});
    if (auto* rb = grenade->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    bool shown = false;
    const float start = Time::Now();
    while (Time::Now() - start < 3 && !shown) {
        Frame();
        shown = marker.ActiveSelf();
    }
    EXPECT_FALSE(grenade) << "the grenade went off";
    EXPECT_TRUE(shown);
    CrosshairController::instance.Reset();
}

TEST_F(ArmedBody, AShotgunShellGoesOutAsEightPelletsAndReloadsShellByShell) {
    Spawn({{"PumpShotgun", "Standard"}});
    Damager& crate = Crate(3);
    crate.Health = 1000;
    Step(2);
    Press(vantrel::Key::Mouse0);
    EXPECT_EQ(Magazine(), 7);
    EXPECT_LT(crate.GetHealth(), 1000);
    EXPECT_EQ(static_cast<int>(1000 - crate.GetHealth()) % 14, 0) << "whole pellets of 14";

    inventory_->_Items[0].AmmoIN = 6;
    inventory_->_Items[0].AmmoHas = 1;
    const float start = Time::Now();
    while (Time::Now() - start < 1) Frame();
    Press(vantrel::Key::R);
    EXPECT_EQ(Magazine(), 6) << "the first shell goes in after the opening clip";
    while (controller_->ReloadingNaw && Time::Now() - start < 5) Frame();
    EXPECT_FALSE(controller_->ReloadingNaw);
    EXPECT_EQ(Magazine(), 7);
    EXPECT_EQ(inventory_->_Items[0].AmmoHas, 0);
}

TEST_F(ArmedBody, TheFlameBurnsWhatIsAheadButNotItsHolder) {
    Spawn({{"Flamethrower", "Standard"}});
    // The holder's body stands in the flame's path on its own layer, which the weapons leave out.
    SceneObject& self = SceneObject::Create("OwnBody", &controller_->GetTransform());
    self.SetLayer(18);
    self.GetTransform().SetLocalPosition({0, 1.6f, 0.5f});
    self.AddComponent<BoxCollider>();
    Damager& own = self.AddComponent<Damager>();
    Damager& near = Crate(2);
    Damager& far = Crate(9);
    Step(2);
    Key(vantrel::Key::Mouse0, true);
    for (int i = 0; i < 10; ++i) Frame();
    Key(vantrel::Key::Mouse0, false);
    Frame();
    EXPECT_LT(near.GetHealth(), 100);
    EXPECT_FLOAT_EQ(far.GetHealth(), 100) << "the flame reaches twice its distance of 3";
    EXPECT_FLOAT_EQ(own.GetHealth(), 100);
}

TEST_F(ArmedBody, TheWeaponDipsAndRisesInHalfASecondEach) {
    Spawn(Combat);
    auto* motion = controller_->WeaponUpDown.Get();
    ASSERT_TRUE(motion);
    motion->DownWeapon();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(motion->GetTransform().LocalEulerAngles().x, 10);
    motion->UpWeapon();  // replaces the dip and starts from the lowered pose
    EXPECT_NEAR(motion->GetTransform().LocalEulerAngles().x, 40, 1e-3);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(motion->Moving());
    EXPECT_NEAR(motion->GetTransform().LocalEulerAngles().x, 0, 1e-3);
}

}  // namespace
}  // namespace vantrel::test
