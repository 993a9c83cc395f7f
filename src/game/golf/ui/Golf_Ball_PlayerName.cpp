/*
 * Ties a floating name to the player who owns the ball's network view. The player may not exist
 * yet when the ball starts, so the lookup repeats once a second until it succeeds. From then on
 * each late update refreshes the text and places the tag relative to the ball and the viewing
 * camera.
 */
#include "game/golf/ui/Golf_Ball_PlayerName.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/golf/Golf_Camera_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"

namespace vantrel {

void Golf_Ball_PlayerName::Describe(Type<Golf_Ball_PlayerName>& type) {
    type.Field("Pivot", &Golf_Ball_PlayerName::Pivot);
    type.Field("tr", &Golf_Ball_PlayerName::tr);
    type.Field("PlayerName", &Golf_Ball_PlayerName::PlayerName);
    type.Field("RView", &Golf_Ball_PlayerName::RView);
    type.State("HasPlayer", &Golf_Ball_PlayerName::HasPlayer);
}

void Golf_Ball_PlayerName::OnStart() {
    if (!RView) RView = Owner().GetComponentInParent<VantrelSyncView>();
    if (!tr) tr = &GetTransform();
    FindPlayer();
    if (!HasPlayer) {
        // Tells FindPlayer that a repeating call exists to cancel; the direct call above runs with
        // the flag still false.
        RepeatCheckActive = true;
        CallRepeating(1, 1, &Golf_Ball_PlayerName::FindPlayer);
    }
}

void Golf_Ball_PlayerName::FindPlayer() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader || !RView) return;
    // A player of another type casts to null and counts as not found, so the retries go on.
    auto* p = dynamic_cast<PlayerOnServer_Golf*>(loader->GetPlayerByOwnerID(RView->PlayerID()));
    if (!p) return;
    if (RepeatCheckActive) CancelCall(&Golf_Ball_PlayerName::FindPlayer);
    RepeatCheckActive = false;
    MyPlayer = p;
    HasPlayer = true;
    if (PlayerName) PlayerName->SetText(p->Name());
}

void Golf_Ball_PlayerName::OnLateUpdate() {
    if (!HasPlayer || !Pivot || !tr) return;
    if (MyPlayer && PlayerName) PlayerName->SetText(MyPlayer->Name());
    Transform* eye = nullptr;
    if (Golf_Camera_Controller* cam = Golf_Camera_Controller::instance.Get())
        eye = cam->CameraTransform.Get();
    // The main camera serves only when the golf camera gives no transform.
    if (!eye)
        if (Camera* main = Camera::Main()) eye = &main->GetTransform();
    if (!eye) return;
    const Vector3 pivot = Pivot->Position();
    const Vector3 d = Vector3{eye->Position().x - pivot.x, 0, eye->Position().z - pivot.z}.Normalized();
    // 57.29578 turns radians into degrees: an eye towards +x gives atan2(0, 1) = 0 and an angle of
    // 90, one towards +z gives 180.
    angle = std::atan2(d.z, d.x) * 57.29578f + 90;
    tr->SetEulerAngles({90, 0, angle});
    tr->SetPosition(pivot + Vector3{0, 0.3f, 0} + d * 0.2f);
}

}  // namespace vantrel
