/*
 * Builds a small 3D world and a page of widgets in code, without any content files, and draws both
 * at three window sizes. The fixture's helpers create objects under a given parent, so the
 * hierarchy follows from the order of calls: a widget first, then its children and its text. The
 * same world and page are kept while the windows change, so each size shows an old page adapting
 * to a new screen. A second test draws world text through a camera of its own into a small bitmap
 * and counts its pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Interface.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/WorldText.h"

namespace vantrel {
namespace {

// Every shape and widget on one screen, drawn at three screen sizes; the pictures are kept beside the
// test's output for a person to look at.
class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any window is opened; a driver already named in the environment is kept,
        // because the last argument is 0.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Runtime::Get().Reset();
        ui::InstallModules();
        Input::Get().Reset();
    }
    void TearDown() override { Runtime::Get().Reset(); }

    // The anchor is a fraction of the parent, with (0, 0) at its bottom left and (0, 1) at its top
    // left; the position is the offset from there to the middle of the widget. Children of a
    // layout group pass zeros for what the group works out itself.
    static SceneObject& Widget(const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                               Vector2 size) {
        SceneObject& o = SceneObject::Create(name, &parent);
        o.AddComponent<RectTransform>().Place(anchor, position, size);
        return o;
    }
    // Puts the label on a child object of its own, stretched over the parent with a margin of 8,
    // so the parent can carry a Panel and the text still follows its size. The label is returned
    // so that a caller can go on to set the face or colour.
    static Label& Text(Transform& parent, const std::string& text, int size = 22,
                       TextAlign align = TextAlign::MiddleLeft) {
        SceneObject& o = SceneObject::Create("Text", &parent);
        o.AddComponent<RectTransform>().Stretch(8);
        auto& label = o.AddComponent<Label>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetAlign(align);
        return label;
    }

    // Places everything in front of a camera at z = -4 that looks along +z and is tipped 16
    // degrees down. The ground is a box one unit thick centred at y = -0.5, so its top lies at y =
    // 0.
    void BuildWorld() {
        const Color palette[] = {{0.95f, 0.36f, 0.32f, 1}, {0.27f, 0.64f, 0.95f, 1}, {0.99f, 0.78f, 0.22f, 1},
                                 {0.40f, 0.82f, 0.45f, 1}, {0.76f, 0.46f, 0.92f, 1}, {1.0f, 0.58f, 0.28f, 1},
                                 {0.25f, 0.80f, 0.76f, 1}, {0.95f, 0.50f, 0.68f, 1}};
        const ShapeKind shapes[] = {ShapeKind::Box,     ShapeKind::RoundedBox, ShapeKind::Sphere,
                                    ShapeKind::Capsule, ShapeKind::Cylinder,   ShapeKind::Cone,
                                    ShapeKind::Wedge,   ShapeKind::Torus};
        SceneObject& sun = SceneObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<Light>();
        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 3.2f, -4});
        eye.GetTransform().SetEulerAngles({16, 0, 0});
        eye.AddComponent<Camera>();
        SceneObject& ground = SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 30});
        auto& g = ground.AddComponent<MeshRenderer>();
        g.SetShape(ShapeKind::Box, {120, 1, 120});
        g.GetMaterial().SetColor({0.56f, 0.80f, 0.44f, 1});
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = SceneObject::Create("Shape");
            // Eight shapes 1.5 apart are centred on x = 0: the first stands at -5.25 and the last
            // at -5.25 + 1.5 * 7 = 5.25. The index also picks the shape and its colour, so both
            // arrays need eight entries.
            o.GetTransform().SetPosition({-5.25f + 1.5f * float(i), 0.55f, 5});
            auto& r = o.AddComponent<MeshRenderer>();
            r.SetShape(shapes[i]);
            r.GetMaterial().SetColor(palette[i]);
        }
        SceneObject& sign = SceneObject::Create("Sign");
        sign.GetTransform().SetPosition({3, 1.7f, 5});
        auto& text = sign.AddComponent<WorldText>();
        text.SetText("Портал");
        text.SetColor({1, 0.85f, 0.3f, 1});
        auto& rope = SceneObject::Create("Rope").AddComponent<LineRenderer>();
        // The x values are those of the first three shapes, so the rope hangs above them and rises
        // to 1.6 over the second.
        rope.SetPositions({{-5.25f, 1.2f, 5}, {-3.75f, 1.6f, 5}, {-2.25f, 1.2f, 5}});
        rope.SetWidth(3, true);
        rope.GetMaterial().SetColor({0.2f, 0.2f, 0.25f, 1});
        SceneObject& fountain = SceneObject::Create("Sparks");
        fountain.GetTransform().SetPosition({5.5f, 1, 6});
        fountain.AddComponent<ParticleSystem>().Emit(40);
        SceneObject& lamp = SceneObject::Create("Lamp");
        lamp.GetTransform().SetPosition({0, 1.5f, 3.5f});
        auto& light = lamp.AddComponent<Light>();
        (void)light;
    }

    void BuildPage() {
        const Theme& theme = Theme::Get();
        SceneObject& root = SceneObject::Create("Canvas");
        root.AddComponent<Canvas>();
        Transform& c = root.GetTransform();
        // Hung from the top left corner: the middle is 232 in and 232 down, so a panel of 400 by
        // 416 starts 32 from the left edge and 24 from the top.
        SceneObject& panel = Widget("Panel", c, {0, 1}, {232, -232}, {400, 416});
        panel.AddComponent<Panel>();
        auto& column = panel.AddComponent<LayoutGroup>();
        column.SetPadding(24);
        column.SetSpacing(16);
        Transform& p = panel.GetTransform();
        // In the column a child gives only its height; the width of 0 is replaced by the column's
        // own width less the padding.
        Text(Widget("Title", p, {0, 0}, {}, {0, 40}).GetTransform(), "Settings", theme.titleSize)
            .SetFace(FontFace::Bold);
        SceneObject& play = Widget("Play", p, {0, 0}, {}, {0, 56});
        play.AddComponent<Panel>().SetColor(theme.accent);
        play.AddComponent<Button>();
        // One label mixes the icon character U+F40A, plain words and a coloured run, so all three
        // have to share a line.
        Text(play.GetTransform(), "\xEF\x90\x8A  Play  <color=#1A1A1A>now</color>", theme.bodySize,
             TextAlign::MiddleCenter)
            .SetFace(FontFace::Bold);
        SceneObject& row = Widget("Row", p, {0, 0}, {}, {0, 48});
        auto& rowLayout = row.AddComponent<LayoutGroup>();
        rowLayout.SetKind(LayoutKind::Row);
        rowLayout.SetSpacing(16);
        // The row has 400 - 2 * 24 = 352 units of width, and its two children with the gap take 48
        // + 16 + 280 = 344.
        SceneObject& toggle = Widget("Toggle", row.GetTransform(), {0, 0}, {}, {48, 48});
        toggle.AddComponent<Panel>().SetColor(theme.panelRaised);
        toggle.AddComponent<Toggle>();
        SceneObject& check = Widget("Check", toggle.GetTransform(), {0.5f, 0.5f}, {}, {24, 24});
        check.AddComponent<Panel>().SetColor(theme.accent);
        SceneObject& toggleText = Widget("ToggleText", row.GetTransform(), {0, 0}, {}, {280, 48});
        Text(toggleText.GetTransform(), "Тени и туман", theme.bodySize);
        SceneObject& slider = Widget("Slider", p, {0, 0}, {}, {0, 16});
        slider.AddComponent<Panel>().SetColor(theme.field);
        SceneObject& fill = Widget("Fill", slider.GetTransform(), {0, 0}, {}, {0, 0});
        // The fill is sized by its anchors alone: from the left edge to 0.6 of the track at full
        // height, which agrees with the value set below.
        fill.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.6f, 1});
        fill.AddComponent<Panel>().SetColor(theme.accent);
        auto& s = slider.AddComponent<Slider>();
        s.SetValue(0.6f);
        SceneObject& drop = Widget("Quality", p, {0, 0}, {}, {0, 48});
        drop.AddComponent<Panel>().SetColor(theme.panelRaised);
        auto& d = drop.AddComponent<Dropdown>();
        Text(drop.GetTransform(), "High", theme.bodySize);
        d.SetOptions({"Low", "Medium", "High"});
        // The value is an index from 0, so 2 selects "High", the word the label already shows.
        d.SetValue(2);
        SceneObject& field = Widget("Name", p, {0, 0}, {}, {0, 48});
        field.AddComponent<Panel>().SetColor(theme.field);
        field.AddComponent<InputField>();
        Text(field.GetTransform(), "Игрок_42", theme.bodySize);
        SceneObject& footer = Widget("Hint", p, {0, 0}, {}, {0, 24});
        // Deliberately damaged input: a UTF-8 lead byte with no continuation after it, and a
        // colour tag that is not closed. Both must come out as drawable text.
        Text(footer.GetTransform(), "Broken \xC3\x28 text and <color=#FF9429 unclosed", theme.smallSize)
            .SetColor(theme.textDim);

        // Hung from the bottom right corner: 200 - 368 / 2 and 136 - 240 / 2 both leave a margin
        // of 16 to the screen's edges.
        SceneObject& chat = Widget("Chat", c, {1, 0}, {-200, 136}, {368, 240});
        chat.AddComponent<Panel>();
        auto& view = chat.AddComponent<ScrollView>();
        SceneObject& content = Widget("Lines", chat.GetTransform(), {0, 1}, {}, {0, 400});
        auto* crt = content.GetComponent<RectTransform>();
        // Anchored along the view's top edge with the pivot on its own top, so the lines start at
        // the top and extra height goes downwards.
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        view.SetContent(crt);
        auto& lines = content.AddComponent<LayoutGroup>();
        lines.SetPadding(16);
        lines.SetSpacing(4);
        // The messages cover Latin, Cyrillic and Chinese letters, coloured names, and a line too
        // long for the chat's width.
        const char* messages[] = {"<color=#FF9429>Anna:</color> gg",
                                  "<color=#6FC3FF>Борис:</color> ещё раунд?",
                                  "<color=#9BE37A>Chen:</color> 好的",
                                  "Server: map vote in 30 s",
                                  "<color=#FF9429>Anna:</color> long message that wraps onto a second line",
                                  "<color=#6FC3FF>Борис:</color> поехали"};
        for (const char* m : messages)
            Text(Widget("Line", content.GetTransform(), {0, 0}, {}, {0, 28}).GetTransform(), m,
                 theme.smallSize);
    }
};

TEST_F(Gallery, EveryShapeAndWidgetAtThreeScreenSizes) {
    std::string dir = std::filesystem::temp_directory_path() / "vantrel-gallery";
    std::filesystem::create_directories(dir);
    // Built once, before the first window exists, and used again for each size; the shapes,
    // materials and texts therefore have to be drawable in a window opened after them.
    BuildWorld();
    BuildPage();
    const int sizes[][2] = {{1280, 720}, {1024, 768}, {3840, 2160}};
    for (const auto& size : sizes) {
        WindowSettings settings;
        settings.width = size[0];
        settings.height = size[1];
        settings.hidden = true;
        std::string error;
        auto window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        Runtime::Get().Frame(1.0 / 60);
        Runtime::Get().Frame(1.0 / 60);
        EXPECT_LT(UiModule::DrawCalls(), 20);
        std::string path =
            dir + "/gallery-" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        ASSERT_TRUE(SaveScreenshot(path));
        Bitmap shot = Renderer::Get().ReadPixels();
        // The panel is dark and translucent over the bright world.
        Color32 inPanel = shot.At(int(size[0] * 0.02f), int(size[1] * 0.55f));
        Color32 sky = shot.At(size[0] / 2, 2);
        EXPECT_LT(int(inPanel.r) + inPanel.g + inPanel.b, int(sky.r) + sky.g + sky.b);
    }
    // Read after the last size, so it also shows that the page is still complete once the windows
    // have been changed.
    auto texts = UiModule::VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Settings"), texts.end());
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST_F(Gallery, WorldTextIsDrawnFacingTheCamera) {
    WindowSettings settings;
    settings.width = settings.height = 64;
    settings.hidden = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    // The camera stays at the origin and the sign is put 3 units along +z, straight in front of
    // it. It draws into its own 64 by 64 target, so the size of the picture does not depend on the
    // window.
    auto& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    camera.SetTargetTexture(64, 64, 16);
    camera.SetClear(ClearMode::SolidColor);
    camera.SetBackground({0, 0, 0, 1});
    camera.GetTransform().SetEulerAngles({0, 0, 30});  // rolled: the text still faces it
    SceneObject& sign = SceneObject::Create("Sign");
    sign.GetTransform().SetPosition({0, 0, 3});
    auto& text = sign.AddComponent<WorldText>();
    text.SetText("WWW");
    text.SetColor({1, 0, 0, 1});
    Bitmap picture = camera.RenderNow();
    // Each comparison adds 0 or 1, so this counts the clearly red pixels. The limits of 200 and 50
    // leave out the faint, blended edges of the letters.
    int red = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) red += picture.At(x, y).r > 200 && picture.At(x, y).g < 50;
    EXPECT_GT(red, 20);
    // The same sign with no text must leave the black background in the middle, so nothing of the
    // old letters may be drawn again.
    text.SetText("");
    picture = camera.RenderNow();
    EXPECT_EQ(picture.At(32, 32).r, 0);
}

}  // namespace
}  // namespace vantrel
