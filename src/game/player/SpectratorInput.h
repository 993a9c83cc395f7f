#pragma once
// The spectator camera's own input: on-screen buttons and stick, touch drags, and on a desktop the
// keyboard, mouse and gamepad axes.
#include <vector>

#include "base/Math.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class SaveController;

/// A reduced input facade for the spectator; never registered as the body's facade.
class SpectratorInput : public Component {
public:
    static void Describe(Type<SpectratorInput>& type);

    bool GetKey(Key code) const;
    bool GetKeyDown(Key code) const;
    void SetKey(const std::string& name);
    void SetKeyDown(const std::string& name);
    void SetWalkVector(float x, float y);
    void SetWalkToZero();
    void SetMouse(float x, float y);
    void StopMouse();

    Vector2 MouseLookSensitivity{1, 1};
    Vector2 local_mouse, MouseRaw, Mouse;
    float DeltaDistance = 0;
    Vector2 Walk, zero;
    std::vector<Key> keys, keysDown;
    Ref<SaveController> save;
    PlatformInput Platform = PlatformInput::Mobile;
    bool AllowMouseScroll = false;
    float InvertX = 1, InvertY = 1;
    Vector4 MouseRect;
    int CurrentTouch = -1;
    Vector2 SensitivityPower{0.3f, 0.3f};
    float LastMouseLookFrame = -1;
    Vector2 CurrentMouseLook, MouseLookSmoothMove;
    int MouseLookSmoothSteps = 10;
    float MouseLookSmoothWeight = 0.5f;
    std::vector<Vector2> MouseLookSmoothBuffer;

    Vector2 InputSmoothLook();
    void UpdateSensetivity();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    Routine ClearKeysAtFrameEnd();
};

}  // namespace vantrel
