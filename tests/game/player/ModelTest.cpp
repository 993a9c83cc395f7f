#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/ContentModule.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/SyncItems.h"

namespace vantrel::test {
namespace {

class Models : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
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
    models.changeModel("NoSuchModel");
    Step(8);
    EXPECT_EQ(models.LastModel.SaveName, "Default");
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
}

TEST_F(Models, ItemNamesFromPeersPickOnlyPackagedItemsOfThatKind) {
    EXPECT_NE(SyncItems::FindItemTemplate("hats", "Cap"), nullptr);
    EXPECT_NE(SyncItems::FindItemTemplate("trails", "Spark"), nullptr);
    for (const char* name :
         {"None", "", "../PlayerBody", "players/PlayerBody", "..\\PlayerBody", "Spark", "NoHat"})
        EXPECT_EQ(SyncItems::FindItemTemplate("hats", name), nullptr) << name;
}

}  // namespace
}  // namespace vantrel::test
