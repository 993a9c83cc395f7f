#pragma once
// The one place where the player's game code asks for input: virtual keys pressed by on-screen controls,
// the move vector, the smoothed look and a zoom delta.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class CurrentMenu;
class PlayerRules;
class VantrelSyncView;
class Slider;
class SaveController;
class Transform;

/// One control layout of the on-screen controls.
struct MainInterface {
    vantrel::InputType InputType = vantrel::InputType::Normal;
    Ref<SceneObject> Main;
};

/// A named key axis: +1 while the positive key is held, -1 for the negative one.
struct Axis {
    std::string AxisName;
    Key Positive = Key::None;
    Key Negative = Key::None;
};

/// An on-screen button that code may show and hide by name.
struct ShowButton {
    std::string Name;
    Ref<SceneObject> Show;
    bool Active = false;
};

/// The input facade of a body. The local player's (or an offline body's) registers itself; the facade
/// of another player's body disables itself.
class Mobile : public Component {
public:
    static void Describe(Type<Mobile>& type);

    /// The registered facade: the local player's body, or an offline body.
    static inline Ref<Mobile> Registered;

    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    float GetAxis(const std::string& name) const;

    // Hooks of the on-screen controls; key names are exact key names.
    void SetKey(const std::string& name);
    void SetKeyUp(const std::string& name);
    void SetKeyDown(const std::string& name);
    void SetMove(float x, float y);
    void StopMove();
    void Run();
    void StopRun();
    void ShowButton(const std::string& name);
    void HideButton(const std::string& name);
    void OpenGame();
    void OpenMenu();
    void OpenShop();
    /// Kept for the controls that name them; they do nothing.
    void SetMouse(float x, float y);
    void StopMouse();
    void UpdateInterface();
    /// The throttle slider's value, 0 without one.
    float AircraftPower() const;

    Ref<CurrentMenu> MenuController;
    PlatformInput Platform = PlatformInput::Mobile;
    std::vector<Key> keys;
    std::vector<Key> keysDown;
    Vector2 local_mouse;
    Vector2 Mouse;
    Vector2 MouseRaw;
    /// x = right (-1..1), y = forward (-1..1); (0, 2) while running.
    Vector2 Walk;
    Vector2 zero;
    float DeltaDistance = 0;
    std::vector<MainInterface> MainInterfaces;
    InputType InputNaw = InputType::Normal;
    std::vector<Axis> Axises;
    std::vector<vantrel::ShowButton> Buttons;
    Ref<SceneObject> FirstCam;
    /// Stays active on every copy; hosts routines that must outlive hidden parts.
    Ref<Transform> AlwaysActiveHost;
    Ref<SceneObject> AndroidKeys;
    Ref<PlayerRules> MyRules;
    Ref<VantrelSyncView> VView;
    Ref<Transform> tr;
    Ref<Slider> AircraftPowerSlider;
    bool InNetwork = false;
    bool Mine = false;
    bool RunNaw = false;
    Ref<SaveController> save;
    Vector2 MouseLookSensitivity{1, 1};
    float InvertX = 1;
    float InvertY = 1;
    Vector2 SensitivityPower{0.3f, 0.3f};
    /// The right half of the screen: x, y, width, height in pixels.
    Vector4 MouseRect;
    int CurrentTouch = -1;
    float LastMouseLookFrame = -1;
    Vector2 CurrentMouseLook;
    Vector2 MouseLookSmoothMove;
    int MouseLookSmoothSteps = 10;
    float MouseLookSmoothWeight = 0.5f;
    std::vector<Vector2> MouseLookSmoothBuffer;

    /// The smoothed look of this frame, at most once per frame.
    Vector2 InputSmoothLook();
    void UpdateSensetivity();

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateShowButton();
    bool Locked() const;
    bool MenuIsGame() const;
    Key BoundKey(Key key) const;
    bool RealKeyDown(Key key) const;
    bool RealKey(Key key) const;
    Routine ClearTaps();
};

}  // namespace vantrel
