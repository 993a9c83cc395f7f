/*
 * Keeps one smoothed frame time for the process and shows it as a frame rate while "ShowFPS" is
 * on. The surviving instance feeds the static value every frame, even with the overlay hidden, and
 * re-reads the switch about once a second.
 */
#include "game/menu/appearance/settings/FPS_Draw.h"

#include <cmath>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"

namespace vantrel {

void FPS_Draw::Describe(Type<FPS_Draw>& type) {
    type.Field("All", &FPS_Draw::All).Required();
    type.Field("text", &FPS_Draw::text).Required();
    type.Field("Best", &FPS_Draw::Best);
    type.Field("Normal", &FPS_Draw::Normal);
    type.Field("Bad", &FPS_Draw::Bad);
    type.State("DrawFPS", &FPS_Draw::DrawFPS);
}

void FPS_Draw::OnAwake() {
    // A second copy, as from reloading its scene, removes itself before it registers or starts a
    // timer.
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    if (All) All->SetActive(false);
    lastActive = false;
    instance = this;
    if (!Owner().Parent()) Runtime::Get().KeepAcrossScenes(Owner());
    CheckSettings();
    CallRepeating(1.1f, 1.1f, &FPS_Draw::CheckSettings);
}

void FPS_Draw::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving instance.
    if (instance.Get() == this) instance = nullptr;
}

void FPS_Draw::CheckSettings() {
    DrawFPS = MonoExtensions::GetBool("ShowFPS", false);
    if (DrawFPS == lastActive) return;
    lastActive = DrawFPS;
    if (All) All->SetActive(DrawFPS);
}

void FPS_Draw::Smooth(float unscaledDelta) {
    // Moves a tenth of the way: from 0.020, a frame of 0.030 gives 0.021.
    deltaTime += (unscaledDelta - deltaTime) * 0.1f;
}

int FPS_Draw::Framerate() {
    if (deltaTime <= 0) return 1;
    const double fps = std::nearbyint(1.0 / static_cast<double>(deltaTime));  // halves to even
    // Converting a double outside the range of int is undefined, so very small frame times stop
    // here.
    if (!std::isfinite(fps) || fps > 1e9) return 1;
    return static_cast<int>(fps) + 1;
}

int FPS_Draw::ShownFramerate(int framerate, int targetFrameRate) {
    if (targetFrameRate != 0 && targetFrameRate - 10 < framerate) return targetFrameRate - 10;
    return framerate;
}

void FPS_Draw::OnUpdate() {
    Smooth(Time::UnscaledDeltaTime());
    if (!text) return;
    if (DrawFPS) {
        isReady = false;
        const int n = ShownFramerate(Framerate(), Time::TargetFrameRate());
        text->SetColor(n >= 30 ? Best : n >= 15 ? Normal : Bad);
        text->SetText("FPS: " + std::to_string(n));
    } else if (!isReady) {
        // isReady records that the label is already blank, so it is cleared once.
        text->SetText("");
        isReady = true;
    }
}

}  // namespace vantrel
