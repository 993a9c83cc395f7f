#pragma once
// Frame step 2 for the interface: input is read, then pointers and keys go to the widgets; frame
// step 4 draws every canvas over the world.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

namespace vantrel {

class Selectable;
class InputField;
class Canvas;

/// The widgets' event system and drawing.
class UiModule : public EngineModule {
public:
    /// Reads the theme of the open content, and adds text in the world and the driver's commands.
    UiModule();
    void ReadInput() override;
    void Draw() override;
    void SceneUnloaded() override;
    /// The line that gets the keyboard from now on, however it was focused; the previous one loses it.
    void TakeFocus(InputField& field);
    /// No line has the keyboard any more.
    void ClearFocus();

    /// The visible texts of all canvases, top canvas last, for the test driver.
    static std::vector<std::string> VisibleTexts();
    /// The screen pixel (origin bottom left) at the centre of the topmost visible widget whose text or
    /// object name is `label`; none when nothing visible has it. A press there reaches whatever lies on
    /// top, exactly as a player's would.
    static std::optional<Vector2> FindWidget(const std::string& label);
    /// The interface's draw calls and rebuilds in the last frame, added over all canvases.
    static int DrawCalls();
    static int Rebuilds();

private:
    struct Pressed {
        int64_t pointer;
        Ref<Selectable> control;
        Vector2 last;
    };
    Selectable* HitControl(Vector2 pixel, bool& overInterface);
    void Pointers();
    std::vector<Pressed> pressed_;
    Ref<Selectable> hovered_;
    Ref<InputField> focused_;
};

/// Canvases in draw order, bottom first.
std::vector<Canvas*> SortedCanvases();

}  // namespace vantrel
