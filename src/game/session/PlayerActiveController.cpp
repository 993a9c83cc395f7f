/*
 * Ages the local user's last touch, mouse and body movement and sends an idle player back to the
 * menu. OnUpdate stamps touches, while mouse and movement stamps come in through UpdateMouseTime
 * and UpdatePlayerMoveTime. The repeating NoUpdate turns the stamps into ages and weighs them
 * against TimeForKick, the room and the state of the body.
 */
#include "game/session/PlayerActiveController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoExtensions.h"
#include "game/network/VantrelNetwork.h"
#include "game/session/MainModeLoad.h"
#include "game/session/MapChanger.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

void PlayerActiveController::Describe(Type<PlayerActiveController>& type) {
    type.Field("TimeForKick", &PlayerActiveController::TimeForKick);
    type.State("LastNewTouchTime", &PlayerActiveController::LastNewTouchTime);
    type.State("LastMouseMoveTime", &PlayerActiveController::LastMouseMoveTime);
    type.State("LastPlayerMoveTime", &PlayerActiveController::LastPlayerMoveTime);
    type.State("BeforePlayerCheck", &PlayerActiveController::BeforePlayerCheck);
    type.State("ActivityTimeDelta", &PlayerActiveController::ActivityTimeDelta);
}

float PlayerActiveController::NewTouchTime() const {
    return Time::Now() - LastNewTouchTime;
}
float PlayerActiveController::MouseMoveTime() const {
    return Time::Now() - LastMouseMoveTime;
}
float PlayerActiveController::PlayerMoveTime() const {
    return Time::Now() - LastPlayerMoveTime;
}
void PlayerActiveController::UpdateMouseTime() {
    LastMouseMoveTime = Time::Now();
}
void PlayerActiveController::UpdatePlayerMoveTime() {
    LastPlayerMoveTime = Time::Now();
}

void PlayerActiveController::OnAwake() {
    // A second copy must leave before the lines below, or two repeating checks and two scene
    // handlers would run.
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    // Only a root outlives its scene.
    GetTransform().SetParent(nullptr);
    Runtime::Get().KeepAcrossScenes(Owner());
    instance = this;
    CallRepeating(1, 1, &PlayerActiveController::NoUpdate);
    Runtime::Get().SceneChanged.Add(this, &PlayerActiveController::OnSceneChanged);
}

void PlayerActiveController::OnSceneChanged(const std::string&) {
    // Time spent in the previous scene does not count as idling in the new one.
    LastNewTouchTime = LastMouseMoveTime = LastPlayerMoveTime = Time::Now();
}

void PlayerActiveController::OnUpdate() {
    // A finger resting still is not activity: a touch counts when it begins or moves.
    for (const Touch& touch : Input::Get().Touches())
        if (touch.phase == TouchPhase::Began || touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0) {
            LastNewTouchTime = Time::Now();
            return;
        }
}

void PlayerActiveController::NoUpdate() {
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (mine)
        ActivityTimeDelta =
            mine->PlayerAlive() ? 0 : std::max({NewTouchTime(), MouseMoveTime(), PlayerMoveTime()});
    if (!SessionRoom::InRoom()) return;
    BeforePlayerCheck = VantrelNetwork::CountOfPlayersInRoom();
    // Being alone refreshes the touch stamp, which fails the test below, so idling is counted from
    // when a second player is present.
    if (BeforePlayerCheck < 2) LastNewTouchTime = Time::Now();
    MapChanger* changer = MapChanger::Instance();
    if (changer && changer->MapChangeInProgress()) return;
    if (!(NewTouchTime() > TimeForKick && MouseMoveTime() > TimeForKick && PlayerMoveTime() > TimeForKick))
        return;
    MainModeLoad* loader = MainModeLoad::Instance();
    // ActivityTimeDelta is the largest of the three ages, and 0 while the body lives. With
    // TimeForKick 240, ages of 250, 300 and 490 lead to a kick, but 250, 300 and 470 do not, since
    // 470 is under 480.
    const bool kick = Runtime::Get().ActiveScene() != "Connection" && SessionRoom::InRoom() && mine &&
                      ActivityTimeDelta > TimeForKick * 2 && loader && loader->PlayersOnServer.size() > 1;
    if (!kick) return;
    MonoExtensions::SetBool("KickedFromServer", true);
    SessionRoom::LeaveForMenu();
}

}  // namespace vantrel
