// Clips, the clip player and the animator on small hierarchies, with frames stepped by hand.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RegisterTypes.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// Builds a clip with a single curve of two keys, from at time 0 and to at length. Equal from and
// to values give a constant pose, so what is read back does not depend on the clip's time. The
// caller owns the clip: the tests pass on only the raw pointer and keep the unique_ptr until the
// last Step.
std::unique_ptr<AnimationClip> Clip(std::string path, AnimationCurve::Property property, Vector3 from,
                                    Vector3 to, float length, bool loop = false) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetLength(length);
    clip->SetLoop(loop);
    clip->AddCurve({std::move(path), property, {{0, from}, {length, to}}});
    return clip;
}

class AnimationScene : public test::SceneTest {};

TEST_F(AnimationScene, ClipPlayerPosesTheHierarchyAndStopsAtTheEnd) {
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& arm = SceneObject::Create("Arm", &body.GetTransform());
    SceneObject& hand = SceneObject::Create("Hand", &arm.GetTransform());
    // The path starts below the object that carries the player, so Hand is reached as "Arm/Hand"
    // and Body is not named.
    auto wave = Clip("Arm/Hand", AnimationCurve::Property::Rotation, {0, 0, 0}, {0, 0, 90}, 1);
    auto& player = body.AddComponent<Animation>();
    player.SetClip(wave.get());
    EXPECT_FLOAT_EQ(player.Length(), 1);
    player.Play();
    // 30 frames of 1/60 s are 0.5 s, half of the clip, so the turn stands at 45 of 90 degrees. One
    // frame turns 1.5 degrees, so the tolerance of 1 leaves no room for a whole frame of drift.
    Step(30, 1.0 / 60);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(Quaternion::Angle(hand.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 45)), 0, 1.0f);
    // 70 frames in all are about 1.17 s, past the end. The clip does not loop, so the player stops
    // by itself and the hand stays at the last key.
    Step(40, 1.0 / 60);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(Quaternion::Angle(hand.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 90)), 0, 0.1f);
    player.Play();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationScene, AnimatorFollowsParametersAndBlendsWeightedLayers) {
    auto idle = Clip("", AnimationCurve::Property::Position, {0, 0, 0}, {0, 0, 0}, 1, true);
    auto run = Clip("", AnimationCurve::Property::Position, {5, 0, 0}, {5, 0, 0}, 1, true);
    auto jump = Clip("", AnimationCurve::Property::Position, {0, 3, 0}, {0, 3, 0}, 1, true);
    // The wave scales Head while the other clips move Body, so the two layers can be checked
    // apart.
    auto wave = Clip("Head", AnimationCurve::Property::Scale, {3, 3, 3}, {3, 3, 3}, 1, true);
    AnimatorController controller;
    controller.parameters = {{"Speed", ParameterType::Float, 0}, {"Jump", ParameterType::Trigger, 0}};
    AnimatorLayer base{"Base", 1, {{"Idle", idle.get()}, {"Run", run.get()}, {"Jump", jump.get()}}, {}};
    // "Any" is no state of this layer: its transition starts from whichever state is current, here
    // Run. The Jump condition gives only the parameter's name and leaves mode and threshold at
    // their defaults.
    base.transitions = {{"Idle", "Run", {{"Speed", AnimatorCondition::Mode::Greater, 0.1f}}},
                        {"Run", "Idle", {{"Speed", AnimatorCondition::Mode::Less, 0.1f}}},
                        {"Any", "Jump", {{"Jump"}}}};
    // base is copied here, so its transitions have to be filled in before this line.
    controller.layers = {base, AnimatorLayer{"Wave", 0.5f, {{"Wave", wave.get()}}, {}}};

    SceneObject& body = SceneObject::Create("Body");
    SceneObject& head = SceneObject::Create("Head", &body.GetTransform());
    auto& animator = body.AddComponent<Animator>();
    animator.SetController(&controller);
    Step(2);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_NEAR(head.GetTransform().LocalScale().x, 2, 1e-3f);  // half way from 1 to 3

    animator.SetFloat("Speed", 1);
    Step(2);
    EXPECT_EQ(animator.CurrentState(), "Run");
    EXPECT_NEAR(body.GetTransform().LocalPosition().x, 5, 1e-4f);

    // Unknown names and the wrong kind of value change nothing and throw nothing.
    animator.SetFloat("Nothing", 3);
    animator.SetBool("Speed", false);
    animator.SetTrigger("Speed");
    // NaN is dropped and Speed stays 1. NaN compares false both ways, so once stored it would
    // satisfy neither the greater nor the less condition.
    animator.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
    EXPECT_FALSE(animator.GetBool("Nothing"));
    // The controller has layers 0 and 1 only: a weight for layer 7 is ignored and its state reads
    // as an empty name.
    animator.SetLayerWeight(7, 1);
    EXPECT_EQ(animator.CurrentState(7), "");
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Run");

    animator.SetTrigger("Jump");
    // One step both takes the transition and writes the new state's pose, so y is already 3.
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Jump");
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 3, 1e-4f);
    // Jump has no transition out of its own, so it stays current although Speed is still 1.
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Jump") << "the trigger is used up by the transition it fired";

    // A layer of weight 0 leaves the scale set by hand alone; at the earlier weight of 0.5 the
    // step would bring it back to 2.
    animator.SetLayerWeight(1, 0);
    head.GetTransform().SetLocalScale({1, 1, 1});
    Step(1);
    EXPECT_NEAR(head.GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST(AnimationContent, ClipAndControllerLoadFromTheirTextForm) {
    LoadContext ctx;
    ContentNode clipNode = ParseYaml(
        "{path: Arm, property: rotation, keys: [[0, 0, 0, 0], [0.5, 0, 0, 45], [1, 0, 0, 0]]}", "clip.yaml");
    AnimationCurve curve;
    ASSERT_TRUE(FieldTraits<AnimationCurve>::Load(clipNode, curve, ctx));
    EXPECT_EQ(curve.path, "Arm");
    EXPECT_EQ(curve.property, AnimationCurve::Property::Rotation);
    // Keys are time, x, y, z. 0.25 lies half way between the keys at 0 and 0.5, so z is half of
    // 45.
    EXPECT_NEAR(curve.Sample(0.25f).z, 22.5f, 1e-4f);
    // A time past the last key gives that key's value, here 0.
    EXPECT_EQ(curve.Sample(7).z, 0);

    ContentNode layerNode = ParseYaml(
        "{name: Base, states: [{name: Idle}, {name: Run}],"
        " transitions: [{from: Idle, to: Run, when: [[Speed, greater, 0.1], [Grounded]]}]}",
        "controller.yaml");
    AnimatorLayer layer;
    ASSERT_TRUE(FieldTraits<AnimatorLayer>::Load(layerNode, layer, ctx));
    ASSERT_EQ(layer.transitions.size(), 1u);
    ASSERT_EQ(layer.transitions[0].conditions.size(), 2u);
    EXPECT_EQ(layer.transitions[0].conditions[0].mode, AnimatorCondition::Mode::Greater);
    EXPECT_FLOAT_EQ(layer.transitions[0].conditions[0].threshold, 0.1f);
    // The same context serves the whole test, so it has to be empty here for the count of one
    // error below to belong to the bad curve alone.
    EXPECT_TRUE(ctx.Errors().empty());

    ContentNode bad = ParseYaml("{path: Arm, property: colour, keys: []}", "bad.yaml");
    EXPECT_FALSE(FieldTraits<AnimationCurve>::Load(bad, curve, ctx));
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_NE(ctx.Errors()[0].find("bad.yaml:1"), std::string::npos) << ctx.Errors()[0];

    TypeRegistry& registry = TypeRegistry::Get();
    animation::RegisterTypes(registry);
    for (const char* name : {"AnimationClip", "AnimatorController", "Animation", "Animator"})
        EXPECT_TRUE(registry.Find(name)) << name;
}

}  // namespace
}  // namespace vantrel
