// A vehicle as the spawn menu drops it, or as its driver leaves it: nobody in its seat.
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

TEST_F(VehicleProp, AFreeCarDroppedFromAboveComesDownAndStaysParkedOnItsWheels) {
    CarControl& car = Car(1.5f);
    Step(3);
    EXPECT_LT(car.GetTransform().Position().y, 1.5f) << "held in the air where it was dropped";
    Step(150);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(car.Car->GroundedWheels(), 4);
    const Vector3 parked = car.GetTransform().Position();
    EXPECT_LT(parked.y, 0.9f);
    EXPECT_GT(parked.y, -0.2f);
    Step(300);
    EXPECT_LT((car.GetTransform().Position() - parked).Length(), 0.02f)
        << "a parked car stays where it stands";
}

TEST_F(VehicleProp, ACarLeftWithItsPedalDownDoesNotDriveOffAlone) {
    CarControl& car = Car(0.6f);
    Step(100);
    const Vector3 parked = car.GetTransform().Position();
    // The last thing its driver did was to step on it; nobody sits in it now.
    car.Car->Move(0, 1, 0, 0);
    Step(100);
    // At most the one step that was under way; a car driving on would be metres off.
    EXPECT_LT((car.GetTransform().Position() - parked).Length(), 0.25f);
}

}  // namespace
}  // namespace vantrel::test
