// The island's buggy as the map parks it on the sloping sand: nobody in it, it stays where it stands.
#include <gtest/gtest.h>

#include "engine/content/Builder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicles.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Transform.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class IslandBuggy : public WithGameContent<SceneTest> {};

TEST_F(IslandBuggy, StaysParkedOnTheSlopingSandWhereTheMapPutsIt) {
    Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
    Runtime::Get().LoadScene("FFA_Island");
    Step(2, 0.02);
    const auto cars = Runtime::Get().FindAll<CarController>();
    ASSERT_EQ(cars.size(), 1u);
    CarController& car = *cars[0];
    ASSERT_FALSE(car.GetComponent<Rigidbody>()->IsKinematic());
    Step(50, 0.02);  // down onto its springs
    EXPECT_EQ(car.GroundedWheels(), 4);
    const Vector3 parked = car.GetTransform().Position();
    Step(500, 0.02);
    EXPECT_LT((car.GetTransform().Position() - parked).Length(), 0.05f)
        << "rolled to " << car.GetTransform().Position().x << ", " << car.GetTransform().Position().z;
}

}  // namespace
}  // namespace vantrel::test
