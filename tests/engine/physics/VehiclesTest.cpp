// The car and the aircraft on their rigid bodies.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicles.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// Shared set-up for the vehicle tests: an empty scene whose fixed step is 0.02 s, the same length
// the tests pass to Step. Step counts therefore read as time, so 150 steps are 3 s.
class VehicleScene : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
};

TEST_F(VehicleScene, CarRestsOnItsSpringsDrivesBrakesAndSteers) {
    SceneObject& ground = SceneObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the car's height can be
    // read straight from its position.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    SceneObject& car = SceneObject::Create("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetMass(1200);
    car.AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 3.6f});
    auto& control = car.AddComponent<CarController>();
    Step(120, 0.02);
    EXPECT_EQ(control.GroundedWheels(), 4);
    float rest = car.GetTransform().Position().y;
    // The body box is 0.6 high, so lying flat on the ground would put its centre at 0.3. The extra
    // 0.1 can come only from the wheels holding it up.
    EXPECT_GT(rest, 0.3f + 0.1f) << "the body must ride on its wheels, not on the ground";

    control.Move(0, 1, 0, 0);
    Step(150, 0.02);
    EXPECT_GT(control.CurrentSpeed(), 5);
    EXPECT_GT(car.GetTransform().Position().z, 5);
    EXPECT_NEAR(car.GetTransform().Position().x, 0, 0.2f);

    control.Move(1, 1, 0, 0);
    Step(100, 0.02);
    EXPECT_GT(car.GetTransform().Position().x, 1) << "positive steering turns right";

    control.Move(0, 0, -1, 0);
    Step(250, 0.02);
    // The speed is signed, so the bound is on its size: five seconds of full brake must not turn
    // into driving backwards either.
    EXPECT_LT(std::fabs(control.CurrentSpeed()), 2);
}

TEST_F(VehicleScene, ACarOffThePedalsStaysParkedOnASlopeAndStillDrivesUpIt) {
    // A slope of 10 degrees, rising toward +z.
    SceneObject& ground = SceneObject::Create("Slope");
    ground.GetTransform().SetEulerAngles({-10, 0, 0});
    ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    for (float yaw : {0.f, 90.f}) {  // facing up the slope, then across it
        SceneObject& car = SceneObject::Create("Car");
        car.GetTransform().SetPosition({yaw == 0 ? -10.f : 10.f, 1.5f, 0});
        car.GetTransform().SetEulerAngles({-10, yaw, 0});
        auto& rb = car.AddComponent<Rigidbody>();
        rb.SetMass(900);
        car.AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 3.4f});
        auto& control = car.AddComponent<CarController>();
        Step(150, 0.02);
        ASSERT_EQ(control.GroundedWheels(), 4) << yaw;
        // Three seconds let the springs settle before the position is taken. The next 500 steps
        // are ten seconds, in which even a slow creep would add up to more than 0.05.
        const Vector3 parked = car.GetTransform().Position();
        Step(500, 0.02);
        EXPECT_LT((car.GetTransform().Position() - parked).Length(), 0.05f) << "rolled away, facing " << yaw;
        // The car standing across the slope is tested for holding still only, since driving
        // forward would not take it toward +z.
        if (yaw != 0) continue;
        control.Move(0, 1, 0, 0);
        Step(150, 0.02);
        EXPECT_GT(car.GetTransform().Position().z, parked.z + 5) << "the parked car no longer drives";
        Runtime::Get().DestroyImmediate(car);
    }
}

TEST_F(VehicleScene, AircraftThrustsLiftsAndBrakes) {
    SceneObject& plane = SceneObject::Create("Plane");
    plane.GetTransform().SetPosition({0, 100, 0});
    auto& rb = plane.AddComponent<Rigidbody>();
    rb.SetMass(500);
    plane.AddComponent<BoxCollider>().SetSize({6, 0.5f, 4});
    auto& control = plane.AddComponent<AircraftController>();
    control.Move(0, 0, 0, 1, false);
    Step(500, 0.02);
    EXPECT_NEAR(control.Throttle(), 1, 1e-4f);
    float fast = control.ForwardSpeed();
    EXPECT_GT(fast, 20);
    // Falling freely at 9.81 for these ten seconds would cost about 490 of height, so losing less
    // than 40 shows that lift is at work.
    EXPECT_GT(plane.GetTransform().Position().y, 60) << "lift holds it up at speed";

    control.Move(0, -0.3f, 0, 1, false);  // nose up
    Step(20, 0.02);
    EXPECT_GT(rb.AngularVelocity().Length(), 0.05f);

    control.Move(0, 0, 0, 0, true);
    Step(150, 0.02);
    EXPECT_LT(control.ForwardSpeed(), fast * 0.8f);
    control.Move(std::numeric_limits<float>::quiet_NaN(), 0, 0, 2, false);  // bad input is clamped
    Step(1, 0.02);
    // One step is enough: a NaN that got into the forces would spread through the arithmetic into
    // the position at once.
    EXPECT_TRUE(std::isfinite(plane.GetTransform().Position().y));
}

}  // namespace
}  // namespace vantrel
