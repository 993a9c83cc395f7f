/*
 * Loads templates and scenes from a fixture folder and checks the objects and links that come out.
 * A few small components are registered under the field names that the fixture's files use, so the
 * two have to change together. The shared fixture opens the folder, clears Resources and makes
 * Builder::BuildScene the runtime's scene builder. Tests then take prototypes from Resources, copy
 * them with Instantiate, or load whole scenes that need a Step before their objects are looked up.
 * Builder::Check goes over a file and returns its errors as text.
 */
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"

namespace vantrel::test {
namespace {

class Glow : public Component {
public:
    static void Describe(Type<Glow>& type) { type.Field("Brightness", &Glow::Brightness); }
    float Brightness = 0;
};

class Switch : public Component {
public:
    static void Describe(Type<Switch>& type) {
        // A required link that content leaves out is filled with a fitting component of the same
        // object; props/Linked relies on this.
        type.Field("Bulb", &Switch::Bulb).Required();
        type.Field("Power", &Switch::Power);
    }
    Ref<Glow> Bulb;
    int Power = 0;
};

/// A switch that dims in steps: a template may put it in the place of a plain one.
class Dimmer : public Switch {
public:
    static void Describe(Type<Dimmer>& type) {
        // Naming the base brings in Bulb and Power as fields of this class too, so values given to
        // a plain switch can carry over to a dimmer.
        type.Base<Switch>();
        type.Field("Steps", &Dimmer::Steps);
    }
    int Steps = 1;
};

/// Reads the lamp's switch, whichever kind it is.
class Remote : public Component {
public:
    static void Describe(Type<Remote>& type) { type.Field("Target", &Remote::Target); }
    Ref<Switch> Target;
};

class ContentLoading : public SceneTest {
protected:
    // The classes have to be registered before any template is loaded, since the files name them.
    // Clearing Resources keeps a test from seeing templates that an earlier one loaded.
    void SetUp() override {
        SceneTest::SetUp();
        TypeRegistry::Get().Add<Glow>();
        TypeRegistry::Get().Add<Switch>();
        TypeRegistry::Get().Add<Dimmer>();
        TypeRegistry::Get().Add<Remote>();
        ASSERT_TRUE(Content::Open(std::string(VANTREL_TEST_FIXTURES) + "/content/fixture"));
        Resources::Clear();
        Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
    }
};

// A key uses forward slashes and has neither a leading slash nor the .yaml ending. A path that
// climbs out, even half way through, or has an empty part gives the empty key, and loading such a
// path returns null.
TEST_F(ContentLoading, KeysNeverLeaveTheContent) {
    EXPECT_EQ(Content::Key("props\\Lamp.yaml"), "props/Lamp");
    EXPECT_EQ(Content::Key("/props/Lamp"), "props/Lamp");
    for (const char* bad : {"../secret", "props/../../x", "a//b", ""})
        EXPECT_EQ(Content::Key(bad), "") << bad;
    EXPECT_EQ(Resources::LoadTemplate("../props/Lamp"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("props/Missing"), nullptr);
}

TEST_F(ContentLoading, UseOverridesWhatDiffersAndLinksFindTheComponent) {
    SceneObject* proto = Resources::LoadTemplate("props/TallLamp");
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->IsPrototype());
    EXPECT_EQ(proto->Name(), "TallLamp");
    EXPECT_EQ(proto->Tag(), "Light");
    auto* sw = proto->GetComponent<Switch>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->Power, 5);
    ASSERT_EQ(proto->GetTransform().ChildCount(), 2);
    Transform* bulb = proto->GetTransform().Find("Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_FLOAT_EQ(bulb->Owner().GetComponent<Glow>()->Brightness, 1.0f);
    // Addresses are compared, so the link has to reach this very bulb and not just one that looks
    // the same.
    EXPECT_EQ(sw->Bulb.Get(), bulb->Owner().GetComponent<Glow>());

    // A copy's inner links point inside the copy.
    SceneObject& copy = Runtime::Get().Instantiate(*proto, Vector3{1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(copy.Name(), "TallLamp(Clone)");
    EXPECT_FALSE(copy.IsPrototype());
    Glow* copiedBulb = copy.GetTransform().Find("Bulb")->Owner().GetComponent<Glow>();
    // The link was set on the prototype, so copying has to redirect it; a plain copy would still
    // point at the prototype's bulb.
    EXPECT_EQ(copy.GetComponent<Switch>()->Bulb.Get(), copiedBulb);
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Runtime::Get().FindAll<Switch>().size(), 1u);  // prototypes are never found
}

// A class derived from one a used template gave takes the component's place: it keeps every field
// given to the plain one on the way (the lamp's link, the tall lamp's power) and its place in the
// order, and links to the plain kind find it.
TEST_F(ContentLoading, ADerivedClassTakesThePlaceOfTheComponentAUsedTemplateGave) {
    EXPECT_TRUE(Builder::Check("props/DimLamp").empty());
    SceneObject* proto = Resources::LoadTemplate("props/DimLamp");
    ASSERT_NE(proto, nullptr);
    const auto& components = proto->Components();
    ASSERT_EQ(components.size(), 3u) << "the plain switch is gone";
    auto* dimmer = dynamic_cast<Dimmer*>(components[1].get());
    ASSERT_NE(dimmer, nullptr) << "the dimmer stands where the switch stood";
    // Power 5 was given to the plain switch by the tall lamp, while Steps 4 is the dimmer's own
    // value in place of its default 1.
    EXPECT_EQ(dimmer->Power, 5);
    EXPECT_EQ(dimmer->Steps, 4);
    Glow* bulb = proto->GetTransform().Find("Bulb")->Owner().GetComponent<Glow>();
    EXPECT_EQ(dimmer->Bulb.Get(), bulb);
    EXPECT_EQ(proto->GetComponent<Remote>()->Target.Get(), dimmer);

    SceneObject& copy = Runtime::Get().Instantiate(*proto);
    auto* copied = copy.GetComponent<Dimmer>();
    ASSERT_NE(copied, nullptr);
    // Asking for the base class finds derived ones too, so a plain switch left beside the dimmer
    // would make this 2.
    EXPECT_EQ(copy.GetComponents<Switch>().size(), 1u);
    EXPECT_EQ(copied->Bulb.Get(), copy.GetTransform().Find("Bulb")->Owner().GetComponent<Glow>());
    EXPECT_EQ(copied->Steps, 4);
}

TEST_F(ContentLoading, MissingRequiredLinkDefaultsToTheOwnComponent) {
    SceneObject* proto = Resources::LoadTemplate("props/Linked");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->GetComponent<Switch>()->Bulb.Get(), proto->GetComponent<Glow>());
}

TEST_F(ContentLoading, AWrongFileGivesFileLineAndReason) {
    const std::vector<std::string> errors = Builder::Check("bad/Errors");
    auto has = [&](const std::string& text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    // The long form holds the class name with its namespaces, whose spelling can differ between
    // compilers, so the field's name alone is enough.
    EXPECT_TRUE(
        has("content/bad/Errors.yaml:3: unknown field 'Colour' of test::(anonymous namespace)::Switch") ||
        has("unknown field 'Colour'"));
    EXPECT_TRUE(has("Errors.yaml:3: expected a whole number"));
    EXPECT_TRUE(has("Errors.yaml:4: unknown class 'Teapot'"));
    EXPECT_TRUE(has("Errors.yaml:6: unknown key 'wobble'"));
    EXPECT_TRUE(has("unknown link 'Nowhere'"));
    const std::vector<std::string> cycle = Builder::Check("bad/CycleA");
    // The assertion guards front(), which must not be called on an empty list.
    ASSERT_FALSE(cycle.empty());
    EXPECT_NE(cycle.front().find("cycle"), std::string::npos);
}

TEST_F(ContentLoading, SceneBuildsFromTemplatesAndResolvesPathsAcrossObjects) {
    Runtime::Get().LoadScene("Room");
    Step();
    EXPECT_EQ(Runtime::Get().ActiveScene(), "Room");
    SceneObject* lamp = Runtime::Get().FindObject("TallLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetTransform().Position(), (Vector3{3, 0, 0}));
    // The leading slash starts the path at the top of the scene.
    SceneObject* panel = Runtime::Get().FindObject("/Panel");
    ASSERT_NE(panel, nullptr);
    // The panel's link leads out of its own object to a child inside the lamp's template instance,
    // so it can be resolved only once both exist.
    EXPECT_EQ(panel->GetComponent<Switch>()->Bulb.Get(),
              lamp->GetTransform().Find("Bulb")->Owner().GetComponent<Glow>());
}

TEST_F(ContentLoading, LinksInsideATemplateInstanceStayInsideIt) {
    Runtime::Get().LoadScene("Pair");
    Step();
    for (const char* lamp : {"LampA", "LampB"}) {
        SceneObject* o = Runtime::Get().FindObject(std::string("/") + lamp);
        ASSERT_NE(o, nullptr) << lamp;
        // Both lamps have a child called Bulb. A search by name through the whole scene would give
        // both switches the same one.
        EXPECT_EQ(o->GetComponent<Switch>()->Bulb.Get(),
                  o->GetTransform().Find("Bulb")->Owner().GetComponent<Glow>())
            << lamp;
    }
}

/// Waits for a template that is asked for in the background, as a weapon switch does.
class Loader : public Component {
public:
    static void Describe(Type<Loader>&) {}
    Routine Load() {
        // The request is a local of the coroutine, so it stays alive across the co_await and can
        // be asked for its result afterwards.
        auto request = Resources::LoadAsync<SceneObject>("props/TallLamp");
        co_await *request;
        loaded = request->Result();
    }
    Routine Change() {
        auto operation = Runtime::Get().LoadSceneAsync("Pair");
        co_await *operation;
        changed = true;
    }
    Object* loaded = nullptr;
    bool changed = false;
};

TEST_F(ContentLoading, ABackgroundLoadCompletesWithoutAnyModuleSetUpByHand) {
    TypeRegistry::Get().Add<Loader>();
    auto& loader = SceneObject::Create("L").AddComponent<Loader>();
    loader.StartRoutine(&Loader::Load);
    // Starting the routine runs it only as far as its wait; the result arrives during a later
    // Step.
    EXPECT_EQ(loader.loaded, nullptr);
    Step(3);
    ASSERT_NE(loader.loaded, nullptr);
    EXPECT_EQ(loader.loaded->Name(), "TallLamp");

    // A scene load awaited the same way resumes its routine once it is done, before the switch.
    Runtime::Get().KeepAcrossScenes(loader.Owner());
    loader.StartRoutine(&Loader::Change);
    // The bound turns a load that never finishes into a failure instead of a hang. The loop reads
    // loader after each step, which is why its object has to outlive the scene it came from.
    for (int i = 0; i < 10 && !loader.changed; ++i) Step();
    EXPECT_TRUE(loader.changed);
}

}  // namespace
}  // namespace vantrel::test
