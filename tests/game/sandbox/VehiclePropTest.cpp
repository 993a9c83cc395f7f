// A vehicle as the spawn menu drops it: above the crosshair's point, with nobody in its seat.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicles.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelSyncView.h"
#include "game/world/RegisterTypes.h"
#include "game/world/VehicleControllerBase.h"

namespace vantrel::test {
namespace {

class VehicleProp : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        world::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1});
        SceneObject& ground = SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }

    /// The buggy's body and seat, owned by the local player, its root `height` above the ground.
    CarControl& Car(float height) {
        SceneObject& car = SceneObject::Create("Car");
        car.GetTransform().SetPosition({0, height, 0});
        car.AddComponent<VantrelSyncView>().RegisterNow(true, SyncViewContainer{"Car", 3001, 1, false});
        body = &car.AddComponent<Rigidbody>();
        body->SetMass(900);
        auto& box = car.AddComponent<BoxCollider>();
        box.SetSize({1.8f, 0.8f, 3.4f});
        box.SetCenter({0, 0.35f, 0});
        car.AddComponent<CarController>();
        auto& control = car.AddComponent<CarControl>();
        control.ExitPoint = &SceneObject::Create("Door").GetTransform();
        return control;
    }

    Rigidbody* body = nullptr;
};

TEST_F(VehicleProp, AFreeCarDroppedFromAboveComesDownAndIsHeldOnceItStandsStill) {
    CarControl& car = Car(1.5f);
    Step(3);
    EXPECT_FALSE(body->IsKinematic()) << "held in the air where it was dropped";
    // Down on its wheels and settled within a few seconds, then held there.
    for (int frame = 0; frame < 600 && !body->IsKinematic(); ++frame) Step();
    ASSERT_TRUE(body->IsKinematic()) << "never held: y = " << car.GetTransform().Position().y;
    EXPECT_LT(car.GetTransform().Position().y, 0.9f);
    EXPECT_GT(car.GetTransform().Position().y, -0.2f);
    const float y = car.GetTransform().Position().y;
    Step(120);
    EXPECT_NEAR(car.GetTransform().Position().y, y, 1e-4f) << "a parked car stays where it stands";
}

}  // namespace
}  // namespace vantrel::test
