/*
 * Registers text commands that let a test driver play the game through injected input events. A
 * command checks its words, throws a runtime_error with a message when they do not fit, and
 * otherwise queues events on Input, some of them for later frames. Widgets are found by label
 * through UiModule, and their positions, like the driver's own coordinates, have the origin bottom
 * left, so Top flips them before they go into an event. Press holds the down, up and tap logic
 * that the touch, key and button commands share.
 */
#include "engine/ui/DriverInput.h"

#include <functional>
#include <stdexcept>

#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/DriverCommands.h"
#include "engine/ui/UiModule.h"

namespace vantrel::ui {
namespace {

using K = InputEvent::Kind;

// Puts a label or text that was split into words back together with single spaces, starting at
// word `from`: {down, Play, Now} from 1 gives "Play Now". With no words left the result is empty.
std::string Joined(const std::vector<std::string>& words, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

float Number(const std::string& word) {
    auto v = ParseFloat(word);
    // Infinity and NaN are refused as well, so they never reach an event's position or motion.
    if (!v || !std::isfinite(*v)) throw std::runtime_error("'" + word + "' is not a number");
    return *v;
}

// Window pixels with the origin top left, from the driver's bottom-left ones.
Vector2 Top(Vector2 bottomLeft) {
    // Applying it twice gives the first point back. On a 720 pixel high screen, y 700 becomes 20.
    return {bottomLeft.x, Input::Get().ScreenSize().y - bottomLeft.y};
}

// Down now and up a frame later, as the chosen action says; `up` and `down` alone hold or release.
void Press(const std::string& action, InputEvent down, InputEvent up) {
    if (action == "down")
        Input::Get().Inject(down);
    else if (action == "up")
        Input::Get().Inject(up);
    else if (action == "tap") {
        Input::Get().Inject(down);
        // The release waits a frame so that the press is seen as held for one; with both in the
        // same frame, code that looks at the held state could miss the tap.
        Input::Get().InjectAfter(1, up);
    } else {
        // Nothing has been injected at this point, so a mistyped action leaves no key, button or
        // finger down.
        throw std::runtime_error("expected down, up or tap, not '" + action + "'");
    }
}

}  // namespace

void AddDriverCommands() {
    DriverCommands::SetTextSource(&UiModule::VisibleTexts);
    DriverCommands::Add(
        "click",
        [](const std::vector<std::string>& args) -> std::string {
            std::string label = Joined(args);
            auto at = UiModule::FindWidget(label);
            if (!at) throw std::runtime_error("no visible widget shows '" + label + "'");
            Vector2 p = Top(*at);
            Input& in = Input::Get();
            // The pointer is moved onto the widget before the button goes down, so hovering and
            // pressing both refer to the same place.
            in.Inject({.kind = K::MouseMove, .position = p});
            in.Inject({.kind = K::MouseDown, .button = 0, .position = p});
            in.InjectAfter(1, {.kind = K::MouseUp, .button = 0, .position = p});
            // Returns the members of a JSON object without its braces, with the point as
            // FindWidget gave it and not flipped.
            return "\"x\":" + ToText(at->x) + ",\"y\":" + ToText(at->y);
        },
        "click LABEL: a real press on the visible widget with that text or name");
    DriverCommands::Add(
        "touch",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() < 2) throw std::runtime_error("touch down|up|tap LABEL");
            std::string label = Joined(args, 1);
            auto at = UiModule::FindWidget(label);
            if (!at) throw std::runtime_error("no visible widget shows '" + label + "'");
            Vector2 p = Top(*at);
            Input& in = Input::Get();
            // A driver's finger is a touch screen's, as a real one makes it; each widget has its own
            // finger, so that one can hold the stick while another presses fire.
            in.SetTouchScreen(true);
            // The number comes from the label alone, so a later "touch up" with the same label
            // releases the finger that "touch down" put there. The mask and the added 1 keep it
            // positive and never zero.
            const int64_t finger = int64_t(std::hash<std::string>{}(label)&0x7fffffff) + 1;
            Press(args[0], {.kind = K::TouchDown, .position = p, .finger = finger},
                  {.kind = K::TouchUp, .position = p, .finger = finger});
            return "\"x\":" + ToText(at->x) + ",\"y\":" + ToText(at->y);
        },
        "touch down|up|tap LABEL: a finger on the visible widget with that text or name");
    DriverCommands::Add(
        "type",
        [](const std::vector<std::string>& args) -> std::string {
            Input::Get().Inject({.kind = K::Text, .text = Joined(args)});
            return {};
        },
        "type TEXT: typed text");
    DriverCommands::Add(
        "key",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 2) throw std::runtime_error("key NAME down|up|tap");
            Key key = KeyFromName(args[0]);
            // Checked before Press, so an unknown name injects nothing.
            if (key == Key::None) throw std::runtime_error("unknown key '" + args[0] + "'");
            Press(args[1], {.kind = K::KeyDown, .key = key}, {.kind = K::KeyUp, .key = key});
            return {};
        },
        "key NAME down|up|tap");
    DriverCommands::Add(
        "button",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 2 || (args[0] != "left" && args[0] != "right"))
                throw std::runtime_error("button left|right down|up|tap");
            int b = args[0] == "left" ? 0 : 1;
            // Presses where the mouse already is; use drag or click to press elsewhere.
            Vector2 p = Top(Input::Get().MousePosition());
            Press(args[1], {.kind = K::MouseDown, .button = b, .position = p},
                  {.kind = K::MouseUp, .button = b, .position = p});
            return {};
        },
        "button left|right down|up|tap");
    DriverCommands::Add(
        "look",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 2) throw std::runtime_error("look DX DY");
            Vector2 motion{Number(args[0]), Number(args[1])};
            // The position repeats the current one and only the motion carries the turn, so the
            // pointer itself stays in place. The motion is passed on as typed, without a flip.
            Input::Get().Inject(
                {.kind = K::MouseMove, .position = Top(Input::Get().MousePosition()), .motion = motion});
            return {};
        },
        "look DX DY: relative mouse motion in pixels");
    DriverCommands::Add(
        "wheel",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 1) throw std::runtime_error("wheel STEPS");
            Input::Get().Inject(
                {.kind = K::Wheel, .position = Top(Input::Get().MousePosition()), .wheel = Number(args[0])});
            return {};
        },
        "wheel STEPS: the mouse wheel turned, positive away from the player");
    DriverCommands::Add(
        "drag",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 4) throw std::runtime_error("drag X1 Y1 X2 Y2");
            // All four numbers are read before the first event goes in, so a bad one cannot leave
            // a half-finished drag with the button held.
            Vector2 a{Number(args[0]), Number(args[1])}, b{Number(args[2]), Number(args[3])};
            Input& in = Input::Get();
            in.Inject({.kind = K::MouseMove, .position = Top(a)});
            in.Inject({.kind = K::MouseDown, .button = 0, .position = Top(a)});
            constexpr int steps = 5;
            Vector2 last = a;
            for (int i = 1; i <= steps; ++i) {
                // Each point is computed from the start rather than added up, so the fifth lands
                // on the end point apart from rounding.
                Vector2 p = a + (b - a) * (float(i) / steps);
                // The vertical motion is last minus new because window pixels run downwards. For
                // "drag 0 0 100 50" the first step is at (20, 10) with motion (20, -10).
                in.InjectAfter(
                    i, {.kind = K::MouseMove, .position = Top(p), .motion = {p.x - last.x, last.y - p.y}});
                last = p;
            }
            // Comes one frame after the last move, so the end point is reached while the button is
            // still held.
            in.InjectAfter(steps + 1, {.kind = K::MouseUp, .button = 0, .position = Top(b)});
            return {};
        },
        "drag X1 Y1 X2 Y2: a held left button moved over five frames (pixels, origin bottom left)");
    DriverCommands::Add(
        "screenshot",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.empty()) throw std::runtime_error("screenshot FILE");
            // The words are joined so that a file name may contain spaces.
            if (!SaveScreenshot(Joined(args))) throw std::runtime_error("no picture: the game draws nothing");
            return {};
        },
        "screenshot FILE: the screen as a PNG file");
}

}  // namespace vantrel::ui
