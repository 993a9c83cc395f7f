/*
 * Loads the shared widget templates from the content directory, copies them onto a page and checks
 * that the copies work on their own parts. The fixture registers the types before opening the
 * content, because the templates name components by type, and clears the resources around each
 * test so that nothing loaded carries over. The other tests cover the theme file and the short
 * forms a scene file may use for shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/input/RegisterTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/RegisterTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"

namespace vantrel {
namespace {

// The shared templates that every page is made from load without a fault and behave when copied.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        TypeRegistry& types = TypeRegistry::Get();
        scene::RegisterTypes(types);
        render::RegisterTypes(types);
        ui::RegisterTypes(types);
        input::RegisterTypes(types);
        const char* env = std::getenv("VANTREL_CONTENT");
        std::string content = env ? env : std::string(VANTREL_SOURCE_DIR) + "/content";
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // content.
        ASSERT_TRUE(Content::Open(content));
        Resources::Clear();
    }
    void TearDown() override {
        // The scene goes first and the loaded resources after it, so live copies are gone before
        // the templates they came from.
        Runtime::Get().Reset();
        Resources::Clear();
    }
};

TEST_F(Templates, EveryWidgetTemplateLoadsCleanly) {
    for (const char* name :
         {"ui/Panel", "ui/Button", "ui/Toggle", "ui/Slider", "ui/Dialog", "ui/Tab", "ui/ListRow"}) {
        auto errors = Builder::Check(name);
        // The first error is read only when there is one, since front() on an empty list is
        // undefined.
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_NE(Resources::LoadTemplate(name), nullptr) << name;
    }
}

TEST_F(Templates, CopiesKeepTheirLinksAndLooks) {
    SceneObject& page = SceneObject::Create("Page");
    page.AddComponent<Canvas>();
    SceneObject& toggleObject =
        Runtime::Get().Instantiate(*Resources::LoadTemplate("ui/Toggle"), &page.GetTransform());
    auto* toggle = toggleObject.GetComponent<Toggle>();
    ASSERT_TRUE(toggle);
    // Looked up once to test for null and again to reach the owner, so a missing path fails the
    // assertion below instead of being followed.
    SceneObject* check = toggleObject.GetTransform().Find("Box/Check")
                             ? &toggleObject.GetTransform().Find("Box/Check")->Owner()
                             : nullptr;
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->ActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(check->ActiveSelf());  // the copy's link points into the copy

    SceneObject& slider =
        Runtime::Get().Instantiate(*Resources::LoadTemplate("ui/Slider"), &page.GetTransform());
    // The fill's right anchor is the value as a fraction of the track, so 0.25 has to arrive there
    // unchanged and without a frame in between.
    slider.GetComponent<Slider>()->SetValue(0.25f);
    EXPECT_EQ(slider.GetTransform().Find("Fill")->Owner().GetComponent<RectTransform>()->AnchorMax().x,
              0.25f);

    SceneObject& dialog =
        Runtime::Get().Instantiate(*Resources::LoadTemplate("ui/Dialog"), &page.GetTransform());
    auto* ok = dialog.GetTransform().Find("Box/Ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Owner().GetTransform().Find("Text")->Owner().GetComponent<Label>()->Text(), "Button");
}

TEST_F(Templates, ShippedThemeMatchesTheBuiltInLookAndBadOnesChangeNothing) {
    // Taken by value, so it holds the look from before the load, while the reference below shows
    // what the load left behind.
    Theme builtIn = Theme::Get();
    ASSERT_TRUE(Theme::LoadFromContent());
    const Theme& shipped = Theme::Get();
    // The tolerance of 0.01 is a little over two steps of 1/255, so a colour rounded to bytes
    // still counts as the same.
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
               std::fabs(a.a - b.a) < 0.01f;
    };
    EXPECT_TRUE(near(shipped.panel, builtIn.panel));
    EXPECT_TRUE(near(shipped.accent, builtIn.accent));
    EXPECT_EQ(shipped.bodySize, builtIn.bodySize);
    EXPECT_EQ(shipped.grid, 8);
    // The list is not closed, so the parse must fail as a whole; the accent checked next shows
    // that no half-read theme was taken.
    EXPECT_FALSE(Theme::Parse("accent: [1, 2", "broken.yaml"));
    EXPECT_TRUE(near(Theme::Get().accent, builtIn.accent));
}

TEST_F(Templates, ShapeShorthandsGiveRenderers) {
    ContentNode node = ParseYaml("name: Glow\nmesh: box\ncolor: [0.2, 0.4, 1]\n", "test.yaml");
    LoadContext ctx;
    SceneObject* glow = Builder::Build(node, nullptr, false, ctx);
    // Building only collects errors in the context; Finish then reports whether the object came
    // out whole.
    ASSERT_TRUE(Builder::Finish(ctx, "test"));
    ASSERT_TRUE(glow);
    auto* r = glow->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetMesh());
    EXPECT_FLOAT_EQ(r->SharedMaterial()->GetColor().b, 1);
    // The unknown shape stands on the second line, and the error must point there as "bad.yaml:2".
    ContentNode bad = ParseYaml("name: Bad\nmesh: hexagon\n", "bad.yaml");
    LoadContext badCtx;
    Builder::Build(bad, nullptr, false, badCtx);
    ASSERT_EQ(badCtx.Errors().size(), 1u);
    EXPECT_NE(badCtx.Errors()[0].find("bad.yaml:2"), std::string::npos) << badCtx.Errors()[0];
}

}  // namespace
}  // namespace vantrel
