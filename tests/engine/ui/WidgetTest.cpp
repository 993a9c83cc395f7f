/*
 * Drives the widgets as a player would: events are injected into Input, frames are stepped by
 * hand, and the tests read back the callbacks, values and rectangles. Input positions count y down
 * from the top, while the layout counts y up from the bottom, so a test has to convert between the
 * two. Input and the runtime are shared by all the tests, which is why the fixture resets both
 * before each one. Later tests check the page without the pointer: redraws, draw calls, the
 * driver's commands, and the quads a widget appends to a batch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/UiModule.h"

namespace vantrel {
namespace {

// A page on a 1280 x 720 screen, so that interface units are pixels; frames step by hand.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        // Added only when the runtime has none, so that repeated set-ups do not leave two modules
        // handling the same events.
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
        Input::Get().SetScreenSize(1280, 720);
        // A captured mouse changes how buttons listen to keys, so each test starts with a free
        // pointer.
        Input::Get().SetMouseCaptured(false);
        canvas = &SceneObject::Create("Canvas").AddComponent<Canvas>();
        // One frame before the test begins, so that the canvas has been through an update before
        // widgets are added.
        Step();
    }
    void TearDown() override { Runtime::Get().Reset(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / 60.0);
    }

    // Creates the widget at the canvas's bottom left anchor, with the position as its middle:
    // (200, 200) with a size of 160 by 48 covers x from 120 to 280 and y from 176 to 224. The
    // Panel is added before the widget itself and gives the pointer something to hit. A parent of
    // null means the canvas.
    template <class T>
    T& Add(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent ? parent : &canvas->GetTransform());
        o.AddComponent<RectTransform>().Place({0, 0}, position, size);
        o.AddComponent<Panel>();
        return o.AddComponent<T>();
    }

    // A press and release at a pixel with the origin bottom left, entering where SDL's events enter.
    static void Click(Vector2 pixel) {
        // Turns the layout's y into the input's: a click at (200, 200) is injected at (200, 520).
        // The height is the one given to SetScreenSize in SetUp.
        Vector2 top{pixel.x, 720 - pixel.y};
        Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = top});
        Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = top});
        // The press gets a frame of its own, so a widget passes through its pressed state before
        // the release arrives.
        Step();
        Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = top});
        Step();
    }

    // The scene owns the canvas; the pointer is good until TearDown resets the runtime.
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, AQuickClickWithinOneFrameStillClicks) {
    Button& button = Add<Button>("Play", {200, 200}, {160, 48});
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Step();
    const Vector2 top{200, 720 - 200};
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = top});
    // Press and release both wait in the queue when the next frame starts, so a widget that looked
    // only at the button's state at the end of the frame would miss the click.
    Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = top});
    Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = top});
    // The extra frames show that the one click is not raised a second time.
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, OnlyAVisibleUncoveredEnabledButtonCanBeClicked) {
    Button& button = Add<Button>("Play", {200, 200}, {160, 48});
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Step();
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    Click({400, 400});  // beside it
    EXPECT_EQ(clicks, 1);

    // From here on each obstacle is tried alone: the button is made usable again before the next
    // one, so an unchanged count has a single cause.
    button.SetInteractable(false);
    Step();
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);

    button.Owner().SetActive(false);
    Step();
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    button.Owner().SetActive(true);

    SceneObject& cover = SceneObject::Create("Cover", &canvas->GetTransform());
    // Covers x and y from 0 to 400, the whole button included. It is created after the button
    // under the same parent, and so lies on top.
    cover.AddComponent<RectTransform>().Place({0, 0}, {200, 200}, {400, 400});
    cover.AddComponent<Panel>();
    Step();
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    // The pointer is over the interface even though no button takes the press: the covering panel
    // is enough.
    EXPECT_TRUE(Input::Get().PointerOverInterface());

    cover.GetComponent<Panel>()->SetRaycastTarget(false);  // a decoration lets the pointer through
    Step();
    Click({200, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, PressDraggedOffTheButtonDoesNotClick) {
    Button& button = Add<Button>("B", {200, 200}, {100, 40});
    int clicks = 0, presses = 0, releases = 0;
    button.OnClick.Add([&] { ++clicks; });
    button.OnPress.Add([&] { ++presses; });
    button.OnRelease.Add([&] { ++releases; });
    Step();
    // This is (200, 200) in the layout, the middle of the button.
    Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = {200, 520}});
    Step();
    EXPECT_TRUE(button.Pressed());
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = {600, 100}});
    // The release happens far from the button. It still ends the press, so OnRelease is raised
    // once, but a click needs both ends on the button.
    Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = {600, 100}});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, ValuesRaiseTheirEventOnlyWhenTheyChange) {
    Toggle& toggle = Add<Toggle>("T", {100, 100}, {40, 40});
    Slider& slider = Add<Slider>("S", {400, 100}, {200, 20});
    std::vector<float> values;
    int flips = 0;
    toggle.OnValueChanged.Add([&](bool) { ++flips; });
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });
    // The toggle is off to begin with, so this changes nothing and must stay silent; the next call
    // flips it, and the one after repeats the value.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(flips, 1);
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7);  // clamped to the range
    // Three calls but two events: the repeated 0.5 is silent, and 7 is reported as 1, the value
    // really stored.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
    Step();
    // The track runs from 300 to 500, so x = 301 gives 1 / 200 = 0.005, within the tolerance.
    Click({301, 100});  // the left end of the track
    EXPECT_NEAR(slider.Value(), 0.0f, 0.01f);
    Click({100, 100});
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(Widgets, DropdownOpensAndPicksAnOption) {
    Dropdown& drop = Add<Dropdown>("D", {640, 500}, {240, 48});
    drop.SetOptions({"Low", "Medium", "High"});
    int picked = -1;
    drop.OnValueChanged.Add([&](int v) { picked = v; });
    Step();
    Click({640, 500});
    ASSERT_TRUE(drop.IsOpen());
    auto rows = drop.OptionRects();
    ASSERT_EQ(rows.size(), 3u);
    // The option rectangles use the same pixels from the bottom left as Click, so their centres
    // can be passed on as they are.
    Click(rows[2].Center());
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(drop.IsOpen());
}

TEST_F(Widgets, AnOpenListStaysOnTheScreenWhereverItsControlSits) {
    // Near the top a long list fits neither below nor above the control: it covers it instead.
    struct Case {
        // The middle of the control, measured up from the bottom: at 500 the control spans 476 to
        // 524, which leaves 476 pixels below it and 196 above.
        float y;
        int options;
    };
    for (const Case& c : {Case{60, 3}, Case{660, 3}, Case{500, 10}, Case{200, 10}}) {
        // The controls of earlier rounds stay on the page, so each gets a name from its own
        // height, and its list is closed before the next one opens.
        Dropdown& drop = Add<Dropdown>("D" + std::to_string(int(c.y)), {640, c.y}, {240, 48});
        drop.SetOptions(std::vector<std::string>(std::size_t(c.options), "Option"));
        drop.Open();
        // No frame has run since the list was opened, so its rectangles must be worked out on
        // request.
        const auto rows = drop.OptionRects();
        ASSERT_EQ(rows.size(), std::size_t(c.options));
        for (const UiRect& row : rows) {
            EXPECT_GE(row.y, 0) << "control at " << c.y;
            EXPECT_LE(row.y + row.height, 720) << "control at " << c.y;
        }
        // With y growing upwards, the first option on top means that y falls from row to row.
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i].y, rows[i - 1].y) << "first on top";
        drop.Close();
    }
    // Every row of the covering list can be picked.
    Dropdown& drop = Add<Dropdown>("Long", {640, 500}, {240, 48});
    drop.SetOptions({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Step();
    // The control made for 500 in the loop is still at this point; the newer one lies over it and
    // takes the click.
    Click({640, 500});
    ASSERT_TRUE(drop.IsOpen());
    Click(drop.OptionRects()[0].Center());
    EXPECT_EQ(drop.Value(), 0);
    Click({640, 500});
    // The driver reads the open list's rows, and its press by label finds them before what lies below.
    const auto texts = UiModule::VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "9"), texts.end());
    const auto nine = UiModule::FindWidget("9");
    ASSERT_TRUE(nine.has_value());
    // Equal centres prove that the label was found in the open list and not on another widget.
    EXPECT_EQ(*nine, drop.OptionRects()[9].Center());
    Click(*nine);
    EXPECT_EQ(drop.Value(), 9);
}

TEST_F(Widgets, InputLineTakesTypedTextAndKeepsItFromTheGame) {
    InputField& field = Add<InputField>("Name", {640, 360}, {300, 48});
    Step();
    Click({640, 360});
    ASSERT_TRUE(field.Focused());
    // A letter key sends two events, the key and its text. The line must take the text and hide
    // the key from the game.
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::W});
    Input::Get().Inject({.kind = InputEvent::Kind::Text, .text = "wПривет"});
    Step();
    EXPECT_EQ(field.Text(), "wПривет");
    EXPECT_FALSE(Input::Get().GetKey(Key::W));  // the game does not walk while one types
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Backspace});
    Step();
    // The removed letter takes two bytes in UTF-8, so cutting one byte would leave a broken
    // string.
    EXPECT_EQ(field.Text(), "wПриве");  // one whole character, never half of one
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Return});
    Step();
    EXPECT_FALSE(field.Focused());
    // No release of W was sent, so once the line gives up the focus the key counts as held again.
    EXPECT_TRUE(Input::Get().GetKey(Key::W));
}

TEST_F(Widgets, ALineFocusedFromCodeGetsTheKeysAndTakesThemFromTheLineBefore) {
    InputField& first = Add<InputField>("First", {640, 500}, {300, 48});
    InputField& chat = Add<InputField>("Chat", {640, 360}, {300, 48});
    Step();
    Click({640, 500});
    ASSERT_TRUE(first.Focused());
    chat.Focus();  // as the chat opens its line when Return is pressed
    // Checked before a frame has run: the change of focus is complete when Focus returns.
    EXPECT_FALSE(first.Focused());
    EXPECT_TRUE(Input::Get().TextFocus()) << "the line before let the keys go after the new one took them";
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::U});
    Input::Get().Inject({.kind = InputEvent::Kind::Text, .text = "hi"});
    Step();
    EXPECT_EQ(chat.Text(), "hi");
    EXPECT_EQ(first.Text(), "");
    EXPECT_FALSE(Input::Get().GetKey(Key::U)) << "a letter typed into the line is no game key";
}

TEST_F(Widgets, LayoutsSkipHiddenChildrenAndPositionsAreValidAtOnce) {
    SceneObject& column = SceneObject::Create("Column", &canvas->GetTransform());
    // Placed against the top left corner, the column covers x from 0 to 300 and y from 420 to 720.
    column.AddComponent<RectTransform>().Place({0, 1}, {150, -150}, {300, 300});
    auto& group = column.AddComponent<LayoutGroup>();
    group.SetSpacing(10);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        SceneObject& row = SceneObject::Create("Row", &column.GetTransform());
        rows.push_back(&row.AddComponent<RectTransform>());
        rows.back()->SetSizeDelta({0, 40});
    }
    // No frame is stepped in this test, so each rectangle has to reflect the latest change when it
    // is asked for.
    UiRect own = column.GetComponent<RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(rows[0]->Rect().y, own.y + own.height - 40);
    // Three rows of 40 and two gaps of 10 make 140, so the last row starts at 720 - 140 = 580.
    // With the middle one hidden, two rows and one gap make 90, and it moves up to 630.
    EXPECT_FLOAT_EQ(rows[2]->Rect().y, own.y + own.height - 140);
    rows[1]->Owner().SetActive(false);
    EXPECT_FLOAT_EQ(rows[2]->Rect().y, own.y + own.height - 90);
    // The rows were given no width; the column stretches them to its own.
    EXPECT_FLOAT_EQ(rows[2]->Rect().width, 300);
}

TEST_F(Widgets, ScrollViewUnderThePointerTakesTheWheel) {
    SceneObject& view = SceneObject::Create("View", &canvas->GetTransform());
    view.AddComponent<RectTransform>().Place({0, 0}, {300, 300}, {200, 200});
    view.AddComponent<Panel>();
    SceneObject& content = SceneObject::Create("Content", &view.GetTransform());
    auto& rt = content.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // The content is 1000 high in a view of 200, so there is something to scroll; with its pivot
    // at the top it starts at the first line.
    rt.SetSizeDelta({0, 1000});
    view.AddComponent<ScrollView>().SetContent(&rt);
    Step();
    // In the layout this is (300, 300), the middle of the view; the wheel goes to what lies under
    // the pointer.
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = {300, 420}});
    Input::Get().Inject({.kind = InputEvent::Kind::Wheel, .wheel = -1});
    Step();
    // Turning the wheel down moves the content up, which is a positive offset from the top edge.
    EXPECT_GT(rt.AnchoredPosition().y, 0);
    EXPECT_EQ(Input::Get().GetAxis("Mouse ScrollWheel"), 0);  // withheld from the game
}

TEST_F(Widgets, AVerticalViewGrowsItsLaidOutContentDownwardsAndKeepsItsWidth) {
    SceneObject& view = SceneObject::Create("View", &canvas->GetTransform());
    view.AddComponent<RectTransform>().Place({0, 0}, {300, 300}, {200, 200});
    SceneObject& content = SceneObject::Create("Content", &view.GetTransform());
    auto& rt = content.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // The content starts with no height of its own; the view has to take it from the rows, at
    // least 10 * 50 + 2 * 16 = 532.
    rt.SetSizeDelta({0, 0});
    content.AddComponent<LayoutGroup>().SetPadding(16);
    for (int i = 0; i < 10; ++i) {
        SceneObject& row = SceneObject::Create("Row", &content.GetTransform());
        row.AddComponent<RectTransform>().SetSizeDelta({0, 50});
    }
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.SetContent(&rt);
    Step();
    scroll.ScrollBy({0, 1000});  // far past the end
    Step();
    const UiRect own = view.GetComponent<RectTransform>()->Rect(), after = rt.Rect();
    EXPECT_EQ(after.x, own.x) << "the rows keep their padding from the view's left edge";
    EXPECT_EQ(after.width, own.width);
    // The furthest offset is the content's height less the view's 200: a content of 532 would stop
    // at 332, however far the scroll asked to go.
    EXPECT_NEAR(rt.AnchoredPosition().y, rt.SizeDelta().y - 200, 0.01f) << "stopped at the last row";
    EXPECT_GT(rt.SizeDelta().y, 500);
}

// Drawing needs a context: off screen, as in the screenshots.
TEST_F(Widgets, UnchangedPageOf300WidgetsIsNotLaidOutAgainAndTakesFewDrawCalls) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.hidden = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    SceneObject& grid = SceneObject::Create("Grid", &canvas->GetTransform());
    grid.AddComponent<RectTransform>().Stretch(8);
    auto& layout = grid.AddComponent<LayoutGroup>();
    layout.SetKind(LayoutKind::Grid);
    layout.SetCellSize({120, 40});
    // Ten columns of 120 and ten rows of 40 need 1200 by 400, which fits on the page.
    layout.SetColumns(10);
    for (int i = 0; i < 100; ++i) {
        SceneObject& cell = SceneObject::Create("Cell", &grid.GetTransform());
        cell.AddComponent<RectTransform>();
        cell.AddComponent<Panel>();
        cell.AddComponent<Button>();
        SceneObject& text = SceneObject::Create("Text", &cell.GetTransform());
        text.AddComponent<RectTransform>().Stretch();
        text.AddComponent<Label>().SetText("Item " + std::to_string(i));
    }
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = {1279, 719}});  // over no cell
    Renderer::Get().BeginFrame(1280, 720);
    Step();
    // The count belongs to the latest frame: the first one builds the new page, and the next finds
    // nothing changed and reports 0.
    EXPECT_EQ(UiModule::Rebuilds(), 1);
    Renderer::Get().BeginFrame(1280, 720);
    Step();
    EXPECT_EQ(UiModule::Rebuilds(), 0);
    EXPECT_LT(UiModule::DrawCalls(), 20);
    // Each cell has one panel and at least the four letters of "Item", which makes 500 quads; the
    // limit on draw calls therefore shows that they are drawn in batches.
    EXPECT_GT(canvas->Stats().quads, 300);
    // The window is a local and closes when the body ends, before TearDown; resetting here takes
    // the scene down while it is still open.
    Runtime::Get().Reset();
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST_F(Widgets, StickFollowsKeysUnnormalisedAndStopsOnceOnRelease) {
    Stick& stick = Add<Stick>("Stick", {200, 200}, {160, 160});
    std::vector<Vector2> moves;
    int stops = 0;
    stick.OnMove.Add([&](Vector2 v) { moves.push_back(v); });
    stick.OnStop.Add([&] { ++stops; });
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::W});
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::D});
    Step(3);
    ASSERT_EQ(moves.size(), 3u);  // every frame while held
    // Two keys give the plain sum of their directions, with a length of about 1.41 and not scaled
    // back to 1.
    EXPECT_EQ(moves.back(), (Vector2{1, 1}));
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::W});
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::D});
    Step(3);
    // Three frames pass after the release, yet the stop is reported once and no move of zero
    // follows it.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(moves.size(), 3u);
}

}  // namespace
}  // namespace vantrel

#include "engine/scene/DriverCommands.h"
#include "engine/ui/DriverInput.h"

namespace vantrel {
namespace {

// Runs a command by its word, as the driver would. An unknown word throws with its name, so the
// null handler is not called.
std::string Driver(const std::string& verb, std::vector<std::string> args) {
    const DriverCommands::Handler* handler = DriverCommands::Find(verb);
    if (!handler) throw std::runtime_error("no command " + verb);
    return (*handler)(args);
}

TEST_F(Widgets, DriverClicksByLabelOnlyWhatAPlayerCouldClick) {
    ui::AddDriverCommands();
    Button& button = Add<Button>("PlayButton", {300, 300}, {200, 60});
    SceneObject& text = SceneObject::Create("Text", &button.GetTransform());
    text.AddComponent<RectTransform>().Stretch();
    // The object is named PlayButton and the label carries a tag; the driver must find it by the
    // word a player reads, "Play".
    text.AddComponent<Label>().SetText("<color=#FF0000>Play</color>");
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Step();
    EXPECT_NE(std::find(DriverCommands::VisibleTexts().begin(), DriverCommands::VisibleTexts().end(), "Play"),
              DriverCommands::VisibleTexts().end());
    Driver("click", {"Play"});
    // The click goes through Input like a real one, so frames must pass before the button has seen
    // both the press and the release.
    Step(2);
    EXPECT_EQ(clicks, 1);
    // A group faded all the way out hides its texts from the reader; a little alpha shows them.
    auto& fade = button.Owner().AddComponent<CanvasGroup>();
    auto read = [] {
        const auto texts = DriverCommands::VisibleTexts();
        return std::find(texts.begin(), texts.end(), "Play") != texts.end();
    };
    for (const auto& [alpha, shown] : {std::pair{0.0f, false}, std::pair{0.05f, true}}) {
        fade.SetAlpha(alpha);
        Step();
        EXPECT_EQ(read(), shown) << alpha;
    }

    SceneObject& cover = SceneObject::Create("Dialog", &canvas->GetTransform());
    // Stretched over the whole canvas and created last, so it lies above the button wherever the
    // button is.
    cover.AddComponent<RectTransform>().Stretch();
    cover.AddComponent<Panel>();
    Step();
    Driver("click", {"Play"});  // found, but the dialog on top takes the press
    Step(2);
    EXPECT_EQ(clicks, 1);
    button.Owner().SetActive(false);
    Step();
    // An inactive button shows no text, so nothing matches the label and the command reports this
    // by throwing.
    EXPECT_THROW(Driver("click", {"Play"}), std::runtime_error);

    Driver("key", {"Space", "tap"});
    Step();
    // A tap is spread over two frames: the key goes down in the first and up in the second.
    EXPECT_TRUE(Input::Get().GetKeyDown(Key::Space));
    Step();
    EXPECT_TRUE(Input::Get().GetKeyUp(Key::Space));
    EXPECT_THROW(Driver("key", {"NoSuchKey", "tap"}), std::runtime_error);
    // The key exists but "hold" is not accepted as an action, so the command throws instead of
    // ignoring it.
    EXPECT_THROW(Driver("key", {"Space", "hold"}), std::runtime_error);
}

}  // namespace
}  // namespace vantrel

#include "engine/ui/DragArea.h"

namespace vantrel {
namespace {

TEST_F(Widgets, ColorPickerRaisesOnlyForPicksAndDragAreaReportsMoves) {
    ColorPicker& picker = Add<ColorPicker>("Picker", {200, 200}, {200, 100});
    int changes = 0;
    picker.OnColorChanged.Add([&](Color) { ++changes; });
    picker.SetColor({0, 0, 1, 1});
    // A colour set from code moves the picker without an event, so a handler that sets the colour
    // does not call itself.
    EXPECT_EQ(changes, 0);
    Step();
    // The picker covers x from 100 to 300, so 100.5 is half a pixel inside its left edge, where
    // the hue begins.
    Click({100.5f, 200});  // left edge, middle height: pure red
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(picker.GetColor().r, 1, 0.02f);
    EXPECT_NEAR(picker.GetColor().g, 0, 0.02f);
    // The second coordinate runs from black at the bottom to white at the top, whatever the hue.
    EXPECT_EQ(ColorPicker::At(0.5f, 1), Color::White());
    EXPECT_EQ(ColorPicker::At(0.5f, 0), Color::Black());

    DragArea& area = Add<DragArea>("Area", {700, 300}, {300, 300});
    Vector2 moved;
    int ends = 0;
    // The second argument is the movement since the last report, so the sum over the drag is the
    // whole distance.
    area.OnDrag.Add([&](Vector2, Vector2 d) { moved += d; });
    area.OnEnd.Add([&](Vector2) { ++ends; });
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = {700, 420}});
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = {750, 400}});
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = {750, 400}});
    Step();
    // The pointer went from 420 to 400 counted from the top, which is 20 upwards in the layout.
    EXPECT_EQ(moved, (Vector2{50, 20}));  // y up
    EXPECT_EQ(ends, 1);

    // On a screen twice the layout's size a move is still reported in the screen's pixels, which the
    // turns that use it divide by the screen's size.
    Input::Get().SetScreenSize(2560, 1440);
    moved = {};
    // A frame for the page to take up the new screen size before the drag begins.
    Step();
    // With two pixels to a unit and 1440 - 840 = 600, this is again the area's middle, (700, 300).
    Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = {1400, 840}});
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = {1500, 800}});
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = {1500, 800}});
    Step();
    // The pointer moved 100 and 40 pixels; reported in layout units it would have been (50, 20).
    EXPECT_EQ(moved, (Vector2{100, 40}));
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST_F(Widgets, HotKeyPressesAButtonWhileTheMouseIsCapturedAndHidingReleasesIt) {
    Button& button = Add<Button>("Jump", {1100, 100}, {96, 96});
    button.SetHotKey("Space");
    int presses = 0, holds = 0, releases = 0, clicks = 0;
    button.OnPress.Add([&] { ++presses; });
    button.OnHold.Add([&] { ++holds; });
    button.OnRelease.Add([&] { ++releases; });
    button.OnClick.Add([&] { ++clicks; });
    // The key goes down while the pointer is free and stays down; once the mouse is captured, the
    // held key alone is enough to start the press.
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    Step(2);
    EXPECT_EQ(presses, 0);  // a free pointer: keys do not press on-screen buttons
    Input::Get().SetMouseCaptured(true);
    Step(3);
    EXPECT_EQ(presses, 1);
    // OnHold repeats while the key is down, so three frames bring at least two calls.
    EXPECT_GE(holds, 2);
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::Space});
    Step();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);  // a press is a tap as well as a hold
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    Step();
    EXPECT_EQ(presses, 2);
    button.Owner().SetActive(false);
    // No frame runs between hiding and this check: the release comes from the hiding itself, so
    // whoever listens is not left with a button that seems held.
    EXPECT_EQ(releases, 2);
    Input::Get().SetMouseCaptured(false);
}

}  // namespace
}  // namespace vantrel

#include <optional>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiBatch.h"

namespace vantrel {
namespace {

TEST_F(Widgets, AnImagesSharedMaterialTintsItAndAChangeToItRedrawsThePage) {
    auto material = MeshRenderer::NamedMaterial("WidgetTestGlow");
    material->SetColor(Color{1, 0.5f, 0.25f, 1});
    material->SetMainTexture(Texture::Create(8, 4, Texture::Format::Rgba8));
    material->SetTextureOffset({0.5f, 0});
    SceneObject& o = SceneObject::Create("Glow", &canvas->GetTransform());
    o.AddComponent<RectTransform>().Place({0, 0}, {10, 10}, {100, 50});
    Panel& image = o.AddComponent<Panel>();
    image.SetColor(Color{0.5f, 1, 1, 1});
    image.SetMaterial(material);
    // The first frame builds the page with the new image; the second has nothing to do and reports
    // no rebuild.
    Step(2);
    EXPECT_EQ(UiModule::Rebuilds(), 0) << "nothing changed";

    UiBatch batch;
    image.Append(batch, {0, 0, 100, 50}, 1, 1);
    // Appending by hand skips the page and shows what the image itself draws: a single quad.
    ASSERT_EQ(batch.QuadCount(), 1u);

    // The image has no change of its own here. Its version has to take in the material's, because
    // the page compares versions to decide whether to build again.
    const uint64_t before = image.Version();
    material->SetFloat("LerpProgress", 0.5f);
    EXPECT_NE(image.Version(), before);
    Step();
    EXPECT_EQ(UiModule::Rebuilds(), 1) << "a change of the shared material redraws the image";
}

TEST_F(Widgets, APictureWithNoColourOfItsOwnIsDrawnInItsOwnColours) {
    auto picture = Texture::Create(4, 4, Texture::Format::Rgba8);
    struct Case {
        const char* what;
        bool textured;
        // Empty means that SetColor is not called at all, which is a different state from being
        // given the theme's colour.
        std::optional<Color> color;
        Color drawn;
    };
    const Color theme = Theme::Get().panel;
    const Color red{1, 0, 0, 1};
    // The last case tells the two states apart: an image that compared its colour with the theme's
    // would wrongly be drawn white here.
    for (const Case& c : {Case{"an empty panel keeps the theme's look", false, std::nullopt, theme},
                          Case{"a picture is not dimmed by the theme", true, std::nullopt, Color::White()},
                          Case{"a picture keeps the tint it is given", true, red, red},
                          Case{"even when that tint is the theme's own", true, theme, theme}}) {
        SceneObject& o = SceneObject::Create("Picture", &canvas->GetTransform());
        o.AddComponent<RectTransform>().Place({0, 0}, {10, 10}, {40, 40});
        Panel& image = o.AddComponent<Panel>();
        if (c.textured) image.SetTexture(picture);
        if (c.color) image.SetColor(*c.color);
        UiBatch batch;
        image.Append(batch, {0, 0, 40, 40}, 1, 1);
        ASSERT_EQ(batch.QuadCount(), 1u) << c.what;
        EXPECT_EQ(batch.QuadColor(0), c.drawn) << c.what;
    }
}

// A shadowed line draws each glyph twice, the shadow first so that the text lies on it; the shadow
// fades with the text.
TEST_F(Widgets, AShadowedLineDrawsItsShadowUnderEveryGlyph) {
    SceneObject& o = SceneObject::Create("Hint", &canvas->GetTransform());
    o.AddComponent<RectTransform>().Place({0, 0}, {10, 10}, {200, 30});
    Label& line = o.AddComponent<Label>();
    line.SetText("Hint");
    line.SetColor(Color{1, 1, 1, 1});
    UiBatch plain;
    line.Append(plain, {0, 0, 200, 30}, 1, 1);
    // Counted from a plain copy of the line, so the test does not depend on how many quads the
    // font needs for "Hint".
    const size_t glyphs = plain.QuadCount();
    ASSERT_GT(glyphs, 0u);
    line.SetShadow(Color{0, 0, 0, 0.5f});
    UiBatch shadowed;
    // The third argument fades the whole line to one half, so the shadow's own 0.5 becomes 0.25
    // and the text's 1 becomes 0.5.
    line.Append(shadowed, {0, 0, 200, 30}, 0.5f, 1);
    ASSERT_EQ(shadowed.QuadCount(), 2 * glyphs);
    EXPECT_EQ(shadowed.QuadColor(0), (Color{0, 0, 0, 0.25f}));
    // All the shadow quads come first, so the quad at index "glyphs" is the first one of the text.
    EXPECT_EQ(shadowed.QuadColor(glyphs), (Color{1, 1, 1, 0.5f}));
}

// A tap that lasts one frame, as the game's input facade keeps them, read by a component that updates
// before the button: the key's press must come before any update, as a touch's does.
TEST_F(Widgets, AHotKeyTapReachesAReaderThatUpdatesBeforeTheButton) {
    // Keeps a tap for one frame: the update counts it and the late update clears it. A press
    // raised after this component's update would be wiped before it was counted, and "seen" would
    // stay 0.
    struct TapReader : Component {
        static void Describe(Type<TapReader>&) {}
        bool tapped = false;
        int seen = 0;
        void OnUpdate() override { seen += tapped ? 1 : 0; }
        void OnLateUpdate() override { tapped = false; }
    };
    TapReader& reader = SceneObject::Create("Reader").AddComponent<TapReader>();
    Button& button = Add<Button>("Aim", {1100, 300}, {96, 96});
    button.SetHotKey("Space");
    button.OnPress.Add([&] { reader.tapped = true; });
    Input::Get().SetMouseCaptured(true);
    Step();
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    Step(2);
    // The key is held for two frames but pressed once, so the tap is counted a single time.
    EXPECT_EQ(reader.seen, 1);
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::Space});
    Step();
    Input::Get().SetMouseCaptured(false);
}

}  // namespace
}  // namespace vantrel
