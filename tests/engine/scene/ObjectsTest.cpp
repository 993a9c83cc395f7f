/*
 * Checks how scene objects are destroyed, copied, searched and moved between parents. Partner
 * serves as the probe: its awake and destroy hooks write to the global events list, and its link
 * to another object is both something to destroy in turn and something a copy has to remap. The
 * fixture empties the list and registers Partner before each test. The reparenting test needs no
 * probe and works on transforms alone.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"

namespace vantrel::test {
namespace {

std::vector<std::string> events;

/// Destroys its partner when it goes, and notes its creation.
class Partner : public Component {
public:
    static void Describe(Type<Partner>& type) {
        type.Field("Other", &Partner::Other);
        type.Field("Label", &Partner::Label);
    }
    Ref<SceneObject> Other;
    std::string Label;

private:
    void OnAwake() override {
        // Label and parent are read inside the hook, so an entry such as "awake child
        // parent=Root(Clone)" shows that both were in place before awake ran.
        events.push_back("awake " + Label + " parent=" + (Owner().Parent() ? Owner().Parent()->Name() : "-"));
    }
    void OnDestroy() override {
        events.push_back("destroy " + Label + (Runtime::Get().SceneUnloading() ? " unloading" : ""));
        // An unset link, or one whose object is gone, gives null, and nothing more is destroyed.
        if (SceneObject* o = Other.Get()) Runtime::Get().Destroy(*o);
    }
};

class Objects : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        events.clear();
        TypeRegistry::Get().Add<Partner>();
    }
};

TEST_F(Objects, ObjectDestroyedDuringASceneChangeTakesWhatItDestroys) {
    SceneObject& kept = SceneObject::Create("Kept");
    Runtime::Get().KeepAcrossScenes(kept);
    Partner& p = SceneObject::Create("Leaving").AddComponent<Partner>();
    // Awake has already run with an empty Label by now; the test compares only the last event.
    p.Label = "leaving";
    p.Other = &kept;  // destroying a kept object from a destroy hook during the unload
    // The next scene is built empty, so an empty root list at the end means that the kept object
    // went as well.
    Runtime::Get().SetSceneBuilder([](const std::string&) { return true; });
    Runtime::Get().LoadScene("Next");
    Step();
    EXPECT_EQ(events.back(), "destroy leaving unloading");
    EXPECT_EQ(Runtime::Get().FindObject("Kept"), nullptr);
    EXPECT_TRUE(Runtime::Get().Roots().empty());
}

TEST_F(Objects, InstantiatedCopyIsCompleteBeforeItsHooksRunAndKeepsOuterLinks) {
    SceneObject& outside = SceneObject::Create("Outside");
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child", &root.GetTransform());
    Partner& a = root.AddComponent<Partner>();
    a.Label = "root";
    a.Other = &child;
    Partner& b = child.AddComponent<Partner>();
    b.Label = "child";
    b.Other = &outside;
    child.SetActive(false);
    // Drops the awake entries of the originals, leaving only those of the copy to compare.
    events.clear();
    // The copy must stand at the 5 passed to Instantiate and not at this 1.
    root.GetTransform().SetLocalPosition({1, 0, 0});

    SceneObject& copy = Runtime::Get().Instantiate(root, Vector3{5, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(events, (std::vector<std::string>{"awake root parent=-"}));  // the hidden child waits
    EXPECT_EQ(copy.Name(), "Root(Clone)");
    SceneObject& copiedChild = copy.GetTransform().Child(0).Owner();
    EXPECT_EQ(copy.GetComponent<Partner>()->Other.Get(), &copiedChild);     // inner link remapped
    EXPECT_EQ(copiedChild.GetComponent<Partner>()->Other.Get(), &outside);  // outer link kept
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{5, 0, 0}));
    copiedChild.SetActive(true);
    EXPECT_EQ(events.back(), "awake child parent=Root(Clone)");
}

TEST_F(Objects, SearchesGoObjectFirstThenChildrenDepthFirstActiveOnlyUnlessAsked) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& a1 = SceneObject::Create("A1", &a.GetTransform());
    SceneObject& a11 = SceneObject::Create("A11", &a1.GetTransform());
    SceneObject& a2 = SceneObject::Create("A2", &a.GetTransform());
    SceneObject& b = SceneObject::Create("B");
    // Added in the exact reverse of the expected order, so a search that followed the order of
    // adding would fail.
    for (SceneObject* o : {&b, &a2, &a11, &a1, &a}) o->AddComponent<Partner>().Label = o->Name();
    // Hidden objects are left out of the plain searches; A2 turns up only in the one that passes
    // true.
    a2.SetActive(false);
    auto labels = [](const std::vector<Partner*>& found) {
        std::vector<std::string> out;
        for (Partner* p : found) out.push_back(p->Label);
        return out;
    };
    // Depth first: A11 comes straight after its parent A1, and before A2 in the full search below.
    EXPECT_EQ(labels(Runtime::Get().FindAll<Partner>()), (std::vector<std::string>{"A", "A1", "A11", "B"}));
    EXPECT_EQ(labels(Runtime::Get().FindAll<Partner>(true)),
              (std::vector<std::string>{"A", "A1", "A11", "A2", "B"}));
    EXPECT_EQ(labels(a.GetComponentsInChildren<Partner>()), (std::vector<std::string>{"A", "A1", "A11"}));
    EXPECT_EQ(Runtime::Get().FindObject("/A/A1/A11"), &a11);
    EXPECT_EQ(a11.Path(), "/A/A1/A11");
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseUnlessToldNot) {
    SceneObject& parent = SceneObject::Create("P");
    parent.GetTransform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("C");
    child.GetTransform().SetPosition({10, 0, 2});
    // The world offset from the parent, {0, 0, 2}, must become the local {-1, 0, 0}: the quarter
    // turn is undone, then the result is halved for the scale.
    child.GetTransform().SetParent(&parent.GetTransform());
    const Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 2, 1e-4);
    // The local scale has to become 0.5, since the parent's 2 times 0.5 gives back 1.
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1, 1e-5);
    // With false the local values stay and the world pose may jump. Without a parent the two are
    // the same, which the next line checks.
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(child.GetTransform().Position().x, child.GetTransform().LocalPosition().x, 1e-6);
    // A child's world pose is right at once after its parent moves.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Moved after the child was placed: a child still using the parent's old x of 10 would read 12
    // instead of 2.
    parent.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 2, 1e-4);  // +z turned toward +x, scaled by 2
}

}  // namespace
}  // namespace vantrel::test
