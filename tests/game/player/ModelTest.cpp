/*
 * Checks how a body's figure and worn items are picked by name, and how the trail preview moves on
 * its page. The tests run on the real packaged content, which the fixture opens before it
 * registers the types and adds the content module. A model change is only a request: the figure
 * arrives some frames later, so the tests step the scene before they look at the result.
 */
#include <cmath>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/ContentModule.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/SyncItems.h"

namespace vantrel::test {
namespace {

class Models : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure here keeps the test body from running without content.
        ASSERT_TRUE(Content::Open(FindContent()));
        RegisterAllTypes();
        if (!Runtime::Get().FindModule<ContentModule>())
            Runtime::Get().AddModule(std::make_unique<ContentModule>());
    }
};

TEST_F(Models, ABodyLoadsItsModelAndAnUnknownNameFallsBackToTheDefault) {
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& parent = SceneObject::Create("ModelRoot", &body.GetTransform());
    ModelController& models = body.AddComponent<ModelController>();
    models.ModelParrent = &parent.GetTransform();
    // The two names of the first entry differ: the figure is called Man but saved as Default, the
    // name a failed look-up ends on.
    models.Models = {{"Man", "Default", "players/models/Man", "", Gender::Man, {0, -1, 0}},
                     {"Woman", "Woman", "players/models/Woman", "", Gender::Female, {0, -1, 0}}};
    int loads = 0;
    Gender loaded = Gender::Man;
    models.OnModelLoaded.Add([&](SceneObject*, Animator*, Gender g) {
        ++loads;
        loaded = g;
    });
    models.changeModel("Woman");
    Step(8);
    ASSERT_TRUE(models.ModelIsLoaded);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(loaded, Gender::Female);
    ASSERT_TRUE(models.ModelInfo);
    EXPECT_TRUE(models.ModelInfo->HeadPoint);
    EXPECT_EQ(models.ModelTransform->Parent(), &parent.GetTransform());

    // Two quick changes: only the second model stays.
    models.changeModel("Woman");
    // No frame passes between the requests, so the first is overtaken before its figure can
    // settle. One child under the root shows that neither the earlier figure nor the overtaken one
    // was left behind.
    models.changeModel("NoSuchModel");
    Step(8);
    EXPECT_EQ(models.LastModel.SaveName, "Default");
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
}

// Spark exists, but as a trail, so asking for it as a hat gives null. Names holding a path give
// null too, even where they point at a template such as PlayerBody.
TEST_F(Models, ItemNamesFromPeersPickOnlyPackagedItemsOfThatKind) {
    EXPECT_NE(SyncItems::FindItemTemplate("hats", "Cap"), nullptr);
    EXPECT_NE(SyncItems::FindItemTemplate("trails", "Spark"), nullptr);
    for (const char* name :
         {"None", "", "../PlayerBody", "players/PlayerBody", "..\\PlayerBody", "Spark", "NoHat"})
        EXPECT_EQ(SyncItems::FindItemTemplate("hats", name), nullptr) << name;
}

TEST_F(Models, TheTrailPreviewCirclesItsCentreFacingAlongOnlyOnTheTrailPage) {
    SceneObject& menu = SceneObject::Create("Weapon");
    WeaponSwitcher& switcher = menu.AddComponent<WeaponSwitcher>();
    switcher.CurrentPage = "Hat";
    SceneObject& centre = SceneObject::Create("Turntable");
    centre.GetTransform().SetPosition({0, -1000, 0});
    SceneObject& orbit = SceneObject::Create("TrailOrbit", &centre.GetTransform());
    // Starts at distance 1, so finding the orbit at 0.3 shows that the preview applied its own
    // radius.
    orbit.GetTransform().SetLocalPosition({1, 0, 0});
    orbit.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    TrailPreview& preview = menu.AddComponent<TrailPreview>();
    preview.tr = &orbit.GetTransform();
    preview.center = &centre.GetTransform();
    preview.Switcher = &switcher;
    preview.radius = 0.3f;
    preview.rotationSpeed = 120;
    Step(30);  // started at the radius, and still on another page
    const Vector3 c = centre.GetTransform().Position();
    EXPECT_NEAR((orbit.GetTransform().Position() - (c + Vector3{0.3f, 0, 0})).Length(), 0, 1e-4f);

    switcher.CurrentPage = "Trail";
    Step(30);
    const Vector3 radial = orbit.GetTransform().Position() - c;
    EXPECT_NEAR(radial.Length(), 0.3f, 1e-3f);
    // The turn runs from +x toward -z, hence the negated z. After 60 degrees the offset is about x
    // 0.15, z -0.26.
    EXPECT_NEAR(std::atan2(-radial.z, radial.x) * 180 / 3.14159265f, 60, 3) << "half a second at 120 degrees";
    EXPECT_NEAR(Vector3::Dot(orbit.GetTransform().Forward(), radial.Normalized()), 0, 1e-3f);
    // A zero dot product alone would also fit a trail facing backward. At 60 degrees the motion
    // points along (-0.87, 0, -0.5), so z must be negative.
    EXPECT_LT(Vector3::Dot(orbit.GetTransform().Forward(), Vector3{0, 0, 1}), 0)
        << "heads on round, not back";
}

}  // namespace
}  // namespace vantrel::test
