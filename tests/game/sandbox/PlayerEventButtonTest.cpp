// The on-screen event buttons: what a press, a release and a button hidden mid-press leave held.
#include <gtest/gtest.h>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/world/Teleporter.h"

namespace vantrel::test {
namespace {

TEST(PlayerEventButton, HoldsTheEventWhileHeldAndLetsGoWhenReleasedOrHidden) {
    SceneObject& service = SceneObject::Create("Events");
    PlayerEventTriggerController& events = service.AddComponent<PlayerEventTriggerController>();
    SceneObject& panel = SceneObject::Create("Panel");
    PlayerEvent_OnPlayer& forward = panel.AddComponent<PlayerEvent_OnPlayer>();
    SceneObject& object = SceneObject::Create("A");
    Button& button = object.AddComponent<Button>();
    PlayerEvent_HoldButton& hold = object.AddComponent<PlayerEvent_HoldButton>();
    hold.Key = std::string("A");
    hold.Events = &forward;

    button.OnPress.Raise();
    EXPECT_TRUE(events.IsTriggerDown("A")) << "a press is also a tap, for dynamite";
    EXPECT_TRUE(events.IsTriggerPressed("A"));
    EXPECT_FALSE(events.IsTriggerPressed("B"));
    button.OnRelease.Raise();
    EXPECT_FALSE(events.IsTriggerPressed("A"));

    // Hidden while held, the button never sees its release; the event must not stay held.
    button.OnPress.Raise();
    object.SetActive(false);
    EXPECT_FALSE(events.IsTriggerPressed("A"));

    // Without the map's service the buttons do nothing.
    Runtime::Get().DestroyImmediate(service);
    forward.SetEventPress("B");
    forward.SetEventDown("B");
    forward.SetEventUp("B");
    Runtime::Get().DestroyImmediate(object);
    Runtime::Get().DestroyImmediate(panel);
}

}  // namespace
}  // namespace vantrel::test
