/*
 * Checks the parts that bring a map to life, from water, footsteps and music to level of detail,
 * one behaviour per test. Plain sums, such as lift, sheet offsets and terrain height, are called
 * on bare objects with no scene. The rest run in WorldScene, where a test builds objects, steps
 * frames and reads the outcome. Where a component takes its settings on waking, its object is kept
 * inactive until the fields are filled. Preferences, the forced frame rate and the renderer's
 * quality settings are reached through statics, so they are set or reset around the tests that
 * depend on them.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/session/PlayerGameModeController.h"
#include "game/world/AdvFootstepSystem.h"
#include "game/world/LodController.h"
#include "game/world/MusicController.h"
#include "game/world/SceneAnimators.h"
#include "game/world/Teleporter.h"
#include "game/world/TerrainShape.h"
#include "game/world/VehicleControllerBase.h"
#include "game/world/WaterController.h"

namespace vantrel::test {
namespace {

TEST(Water, BuoyancyFollowsTheBandAndClampsTheDepthTerm) {
    WaterController water;
    water.FloatingMinY = 0;
    water.PhysicsGravityY = 10;
    water.BounceDamp = 0.05f;
    struct Case {
        float y, vy, force;
    };
    // top of the band at 2: at its bottom the full lift less the damping, in it a share, above it only
    // the damping, below it one more per unit of depth up to two.
    for (const Case& c : {Case{0, 2, 10 * (1 - 0.1f)}, Case{1, 0, 5}, Case{3, -2, 10 * 0.1f}, Case{3, 0, 0},
                          Case{-1, 0, 20}, Case{-5, 0, 30}}) {
        const Vector3 f = water.Buoyancy(c.y, c.vy, 2);
        EXPECT_NEAR(f.y, c.force, 1e-4f) << c.y;
        EXPECT_EQ(f.x, 0.0f);
    }
}

// Frames run left to right from the top row, while y is measured from the bottom. Frame 13 of the
// 4 by 4 sheet is column 13 % 4 = 1, row 13 / 4 = 3, so y = 1 - 0.25 - 3 * 0.25 = 0.
TEST(SceneAnimators, SheetFramesCountRowsByColumnsAlsoOnSheetsThatAreNotSquare) {
    MaterialAnimation square;
    square._uvTieX = square._uvTieY = 4;
    square._size = {0.25f, 0.25f};
    const Vector2 frame13 = square.FrameOffset(13);
    EXPECT_FLOAT_EQ(frame13.x, 0.25f);
    EXPECT_FLOAT_EQ(frame13.y, 0.0f);
    MaterialAnimation wide;  // four columns, two rows: frame 5 is the second of the lower row
    wide._uvTieX = 4;
    wide._uvTieY = 2;
    wide._size = {0.25f, 0.5f};
    EXPECT_FLOAT_EQ(wide.FrameOffset(5).x, 0.25f);
    EXPECT_FLOAT_EQ(wide.FrameOffset(5).y, 0.0f);
    EXPECT_FLOAT_EQ(wide.FrameOffset(3).y, 0.5f);
}

TEST(SceneAnimators, GrowthWaitsAMinuteAndStopsAtItsLimit) {
    ScaleAnimation s;
    for (auto [t, f] :
         std::vector<std::pair<float, float>>{{0, 1}, {60, 1}, {66, 1.1f}, {67.8f, 1.13f}, {500, 1.13f}})
        EXPECT_NEAR(s.FactorAt(t), f, 1e-5f) << t;
}

TEST(Footsteps, StrideClassesAndTerrainLayerChoice) {
    AdvFootstepSystem steps;
    steps.mapStrideToTextureGroups = {{"walk", 1, 0, {}}, {"run", 2, 5, {}}, {"sprint", 3, 12, {}}};
    struct Case {
        float speed;
        int index;
    };
    // The slowest speeds fall outside every bracket and take the last class, as written.
    for (const Case& c : {Case{0, 2}, Case{0.5f, 0}, Case{5, 0}, Case{5.1f, 1}, Case{12, 1}, Case{30, 2}})
        EXPECT_EQ(steps.StrideIndex(c.speed), c.index) << c.speed;
    const std::vector<float> weights{0.2f, 0.5f, 0.3f};
    EXPECT_EQ(AdvFootstepSystem::ChooseLayer(weights, ChoiceType::Predominant, 0), 1);
    EXPECT_EQ(AdvFootstepSystem::ChooseLayer({0, 0}, ChoiceType::Predominant, 0), 0);
    EXPECT_EQ(AdvFootstepSystem::ChooseLayer(weights, ChoiceType::Probable, 0.1f), 0);
    EXPECT_EQ(AdvFootstepSystem::ChooseLayer(weights, ChoiceType::Probable, 0.6f), 1);
    EXPECT_EQ(AdvFootstepSystem::ChooseLayer(weights, ChoiceType::Probable, 1.0f), 2);
}

TEST(Footsteps, TwoClipsAlternateStrictlyWhenNotConsecutive) {
    AdvFootstepSystem steps;
    steps.nonConsecutive = true;
    int last = steps.PickClip(2);
    for (int i = 0; i < 20; ++i) {
        const int next = steps.PickClip(2);
        EXPECT_NE(next, last);
        last = next;
    }
}

class WorldScene : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Preferences::DeleteAll();
        FrameRateWatch::Force(0);
    }
    void TearDown() override {
        FrameRateWatch::Force(0);
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
};

TEST_F(WorldScene, StepsTakeTheNextFreeSourceAndTheTurnMovesOnByOne) {
    SceneObject& body = SceneObject::Create("Body");
    std::vector<AudioSource*> sources;
    for (const char* name : {"S0", "S1", "S2"})
        sources.push_back(&SceneObject::Create(name).AddComponent<AudioSource>());
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(44100, 0), 1, 44100);
    sources[0]->SetClip(clip.get());
    sources[0]->Play();  // still sounding from an earlier step
    FootStepSoundController feet;
    feet.Init(body.GetTransform(), sources);
    struct Case {
        Vector3 at;
        bool played;
        int source, whichAudio;
        Vector3 lastPos;
    };
    // The search begins at the turn and skips busy sources; the turn then moves on by one from where
    // the search began. With every source busy nothing plays and the last step's place stays.
    const Vector3 first{1, 0, 0}, second{2, 0, 0};
    for (const Case& c : {Case{first, true, 1, 1, first}, Case{second, true, 2, 2, second},
                          Case{{3, 0, 0}, false, -1, 2, second}}) {
        body.GetTransform().SetPosition(c.at);
        EXPECT_EQ(feet.Play(clip.get(), 0.5f), c.played) << c.at.x;
        if (c.source >= 0) {
            EXPECT_TRUE(sources[size_t(c.source)]->IsPlaying()) << c.at.x;
        }
        EXPECT_EQ(feet.whichAudio, c.whichAudio) << c.at.x;
        EXPECT_EQ(feet.lastPos.x, c.lastPos.x) << c.at.x;
    }
}

TEST_F(WorldScene, NamedEventsAreAnnouncedOncePerFrameAndTapsEnd) {
    auto& events = SceneObject::Create("Events").AddComponent<PlayerEventTriggerController>();
    std::vector<std::string> downs, holds;
    events.TriggerDown.Add([&](const std::string& n) { downs.push_back(n); });
    events.TriggerPress.Add([&](const std::string& n) { holds.push_back(n); });
    Step();
    events.SetTriggerDown("boom");
    events.SetTriggerDown("boom");
    events.SetTrigger("fwd");
    events.SetTrigger("fwd");
    events.SetTriggerUp("back");  // never held: nothing
    EXPECT_TRUE(events.IsTriggerDown("boom"));
    Step();
    EXPECT_EQ(downs, std::vector<std::string>{"boom"});
    EXPECT_EQ(holds, std::vector<std::string>{"fwd"});
    EXPECT_FALSE(events.IsTriggerDown("boom"));
    Step();
    EXPECT_EQ(holds.size(), 2u);
    events.SetTriggerUp("fwd");
    Step();
    EXPECT_EQ(holds.size(), 2u);
    EXPECT_EQ(downs.size(), 1u);
}

TEST_F(WorldScene, ShaderLevelStepsDownOnTheTerrainsLowChecksAndIsRemembered) {
    Preferences::SetInt("ShaderLOD", 300);
    SceneObject& map = SceneObject::Create("Map");
    auto& lod = map.AddComponent<LodController>();
    lod.Shaders = {"Lit"};
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetActive(false);
    auto& terrain = ground.AddComponent<Terrain>();
    TerrainPlatformSettings row;
    row.Platform = GamePlatform::Android;
    row.GradeList.resize(3);
    row.GradeList[1].TreeDistance = 100;
    row.GradeList[2].TreeDistance = 50;
    auto& optimizer = ground.AddComponent<TerrainOptimization>();
    optimizer.Settings = {row};
    optimizer.t = &terrain;
    ground.SetActive(true);
    Step();
    EXPECT_EQ(lod.LodValue, 300);
    EXPECT_EQ(Renderer::Get().Quality().maximumShaderLod, 300);
    FrameRateWatch::Force(29);  // low for the terrain, not for the shader check
    Step(64, 0.25);             // three checks 5 s apart
    EXPECT_EQ(optimizer.Settings[0].ActiveGrade, 1);
    EXPECT_EQ(terrain.treeDistance, 100);
    EXPECT_EQ(lod.LodValue, 150);
    EXPECT_EQ(Preferences::GetInt("ShaderLOD"), 150);
    Step(64, 0.25);
    EXPECT_EQ(optimizer.Settings[0].ActiveGrade, 2);
    EXPECT_TRUE(optimizer.MaxOptimized);
    EXPECT_FALSE(optimizer.Enabled());
    EXPECT_EQ(lod.LodValue, 0);
    EXPECT_EQ(Preferences::GetInt("ShaderLOD", -1), 0);
    Renderer::Get().Quality().maximumShaderLod = 600;
}

TEST_F(WorldScene, ShaderCheckNeedsThreeLowFramesAndLevelZeroSchedulesNone) {
    auto& lod = SceneObject::Create("Map").AddComponent<LodController>();
    Step();
    EXPECT_FALSE(lod.IsAnyCallPending());
    lod.LodValue = 300;
    for (int fps : {20, 19, 19}) {
        FrameRateWatch::Force(fps);
        lod.CheckNewFramerate();
    }
    EXPECT_EQ(lod.LowFPSCount, 2);
    lod.CheckNewFramerate();
    EXPECT_EQ(lod.LodValue, 0);  // brought to 150, then one step down
    EXPECT_EQ(lod.LowFPSCount, 0);
}

TEST_F(WorldScene, ALightIsOnWithinItsDistanceAndNeverShadows) {
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.GetTransform().SetPosition({0, 0, 69.9f});
    auto& light = lamp.AddComponent<Light>();
    light.SetShadows(true);
    auto& lod = lamp.AddComponent<LightLod>();
    Step(2);
    EXPECT_TRUE(light.Enabled());
    EXPECT_FALSE(light.Shadows());
    eye.GetTransform().SetPosition({0, 0, -0.1f});
    Step(8);
    EXPECT_FALSE(light.Enabled());
    EXPECT_TRUE(lod.cam);
}

TEST_F(WorldScene, TheDetailBiasComesBackInTheFirstSceneThatDoesNotOverride) {
    float& bias = Renderer::Get().Quality().lodBias;
    bias = 1;
    auto& first = SceneObject::Create("A").AddComponent<SceneColorCorrection>();
    (void)first;
    SceneColorCorrection::NeedSetLodBack = false;
    SceneObject& b = SceneObject::Create("B");
    b.SetActive(false);
    auto& overriding = b.AddComponent<SceneColorCorrection>();
    SceneColorCorrectionPlatformContainer other{static_cast<GamePlatform>(0), 5, true};
    SceneColorCorrectionPlatformContainer android{GamePlatform::Android, 2, true};
    overriding.Containers = {android, other};
    b.SetActive(true);
    EXPECT_EQ(overriding.currentID, 0);
    EXPECT_FLOAT_EQ(bias, 2);
    SceneObject& c = SceneObject::Create("C");
    c.SetActive(false);
    auto& plain = c.AddComponent<SceneColorCorrection>();
    plain.Containers = {other, {static_cast<GamePlatform>(0), 3, false}};  // no Android row: the last
    c.SetActive(true);
    EXPECT_EQ(plain.currentID, 1);
    EXPECT_FLOAT_EQ(bias, 1);
    EXPECT_FALSE(SceneColorCorrection::NeedSetLodBack);
}

TEST_F(WorldScene, AShuttleReturnsToItsStartEveryTwelveSeconds) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    b.GetTransform().SetPosition({10, 0, 0});
    SceneObject& mover = SceneObject::Create("Mover");
    auto& shuttle = mover.AddComponent<AutoPosition>();
    shuttle.Normal = &a.GetTransform();
    shuttle.Target = &b.GetTransform();
    Step();
    for (auto [t, x] : std::vector<std::pair<float, float>>{
             {2.5f, 5}, {5.5f, 0}, {6.5f, 0}, {7.5f, 2}, {12.5f, 10}, {18.5f, 0}}) {
        shuttle.Step(t);
        EXPECT_NEAR(mover.GetTransform().Position().x, x, 1e-3f) << t;
    }
}

TEST_F(WorldScene, MusicFadesInToTheCurrentVolumeAndHandsOver) {
    SceneObject& first = SceneObject::Create("Music");
    first.SetActive(false);
    auto& source = first.AddComponent<AudioSource>();
    source.SetVolume(0.8f);
    auto& music = first.AddComponent<MusicController>();
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(44100 * 20, 0), 1, 44100);
    music.MusicPool = {clip.get()};
    first.SetActive(true);
    EXPECT_FLOAT_EQ(music.MaxVolume, 0.8f);
    Step(30, 0.05);
    Preferences::SetFloat("MusicVolume", 0.5f);  // changed during the fade
    Step(60, 0.05);
    EXPECT_FALSE(music.Fading);
    EXPECT_NEAR(source.Volume(), 0.4f, 1e-4f);
    Preferences::SetFloat("MusicVolume", 0);
    Step();
    EXPECT_EQ(source.Volume(), 0.0f);
    // A silent player is removed at once by the next.
    Ref<SceneObject> old = &first;
    SceneObject& second = SceneObject::Create("Music2");
    auto& next = second.AddComponent<MusicController>();
    Step();
    EXPECT_EQ(MusicController::instance.Get(), &next);
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(WorldScene, ACarWhoseDriverIsGoneFreesItsSeatAndStaysFree) {
    SceneObject& car = SceneObject::Create("Car");
    auto& control = car.AddComponent<CarControl>();
    Step();
    control.State = VehicleState::LockedByMine;  // the driver's body was destroyed in the seat
    Step(6, 1.0 / 60);
    EXPECT_EQ(control.State, VehicleState::Free);
    EXPECT_FALSE(control.CurrentPlayer);
    Step(6, 1.0 / 60);
    EXPECT_EQ(control.State, VehicleState::Free) << "the seat is freed once, not every step";
}

TEST(TerrainShapeTest, TheIslandRisesFromTheSeaFloorToItsCoastAndHills) {
    TerrainShape shape;
    shape.Size = {160, 14, 160};
    shape.CoastHeight = 0.26f;
    shape.Hills = {{20, 15, 0.5f}};
    EXPECT_NEAR(shape.HeightAt(0, 0), 0.26f + 0.5f * std::exp(-625.0f / 324.0f), 1e-4f);
    EXPECT_NEAR(shape.HeightAt(20, 15), 0.76f, 1e-3f);
    EXPECT_EQ(shape.HeightAt(0, 75), 0.0f);  // beyond the beach: the sea floor
    EXPECT_GT(shape.HeightAt(0, 40), 0.2f);
}

}  // namespace
}  // namespace vantrel::test
