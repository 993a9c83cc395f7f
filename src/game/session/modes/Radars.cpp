/*
 * Keeps a pool of screen markers and moves them over world points in each late update, for two
 * radars that differ in where their points come from. StartOnOwner fills the pool, or switches the
 * component off on a body that is not the local player's. UIRadar collects its points on a timer,
 * while UI_DNA_Radar is handed one point at a time by WeaponDNAWorker. Both keep them in
 * LastPositions, and OnLateUpdate runs Grow, Place and HideFrom in that order, so marker i belongs
 * to position i.
 */
#include "game/session/modes/Radars.h"

#include <cmath>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/GameHelper.h"
#include "game/player/PersonController.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/RoleItems.h"

namespace vantrel {

// Pool ---------------------------------------------------------------------------------------------

void RadarMarkers::Describe(Type<RadarMarkers>& type) {
    type.Field("ReadyRadar", &RadarMarkers::ReadyRadar).Required();
    type.Field("Parent", &RadarMarkers::Parent).Required();
    type.Field("VView", &RadarMarkers::VView);
    type.Field("Person", &RadarMarkers::Person);
    type.Field("Health", &RadarMarkers::Health);
    type.Field("myPlayer", &RadarMarkers::myPlayer);
}

// A VView that is already set wins over the search through the parents. Without a view, or with
// another player's, no marker is made.
bool RadarMarkers::StartOnOwner(int poolSize) {
    VantrelSyncView* view = VView ? VView.Get() : Owner().GetComponentInParent<VantrelSyncView>();
    if (!view || !view->IsMine()) {
        SetEnabled(false);
        return false;
    }
    if (const Canvas* canvas = Owner().GetComponentInParent<Canvas>())
        Scrn = {canvas->Scale(), canvas->Scale()};
    // Place divides by both parts, so a zero or negative canvas scale falls back to 1.
    if (Scrn.x <= 0 || Scrn.y <= 0) Scrn = {1, 1};
    AddNewRadar(poolSize);
    return true;
}

void RadarMarkers::AddNewRadar(int howmuch) {
    const SceneObject* source = ReadyRadar.Get();
    if (!source) return;
    for (int i = 0; i < howmuch; ++i) {
        SceneObject& made = Runtime::Get().Instantiate(*source, Parent.Get());
        RadarUIReady marker;
        marker.All = &made;
        marker.Rect = made.GetComponent<RectTransform>();
        if (TextInChild()) {
            // The first direct child with a label on it or below it supplies the text; later
            // children are not searched.
            for (Transform* child : made.GetTransform().Children())
                if (Label* label = child->Owner().GetComponentInChildren<Label>(true)) {
                    marker.txt = label;
                    break;
                }
        } else {
            marker.txt = made.GetComponent<Label>();
        }
        if (RectTransform* rect = marker.Rect.Get()) rect->SetAnchoredPosition({0, 0});
        made.GetTransform().SetLocalScale({1, 1, 1});
        // A new marker stays hidden until Place finds its point in front of the camera.
        made.SetActive(false);
        Radars.push_back(marker);
    }
}

// Callers leave the frame on true, so after false each index below `count` is valid in Radars.
// That holds without a template too: the pool then stays short and the answer is true again.
bool RadarMarkers::Grow(std::size_t count) {
    if (Radars.size() >= count) return false;
    AddNewRadar(static_cast<int>(count - Radars.size()));
    return true;
}

bool RadarMarkers::Place(std::size_t i, Vector3 world) {
    PersonController* person = Person.Get();
    Camera* camera = person ? person->Camera.Get() : nullptr;
    if (!camera || i >= Radars.size()) return false;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Turns pixels into interface units: at a canvas scale of 2, a point at pixel (960, 540) is
    // placed at (480, 270). The depth is kept unscaled.
    pos = {screen.x / Scrn.x, screen.y / Scrn.y, screen.z};
    RadarUIReady& marker = Radars[i];
    if (RectTransform* rect = marker.Rect.Get()) rect->SetAnchoredPosition({pos.x, pos.y});
    if (SceneObject* object = marker.All.Get()) {
        const bool inFront = screen.z > 0;
        if (object->ActiveSelf() != inFront) object->SetActive(inFront);
    }
    return true;
}

// With 5 markers and 3 positions, markers 3 and 4 are hidden; a `from` at or past the pool size
// hides none.
void RadarMarkers::HideFrom(std::size_t from) {
    for (std::size_t i = from; i < Radars.size(); ++i)
        if (SceneObject* object = Radars[i].All.Get(); object && object->ActiveSelf())
            object->SetActive(false);
}

std::size_t RadarMarkers::Shown() const {
    std::size_t shown = 0;
    for (const RadarUIReady& marker : Radars)
        if (const SceneObject* object = marker.All.Get(); object && object->ActiveSelf()) ++shown;
    return shown;
}

// Player radar -------------------------------------------------------------------------------------

void UIRadar::Describe(Type<UIRadar>& type) {
    type.Base<RadarMarkers>();
    type.Field("UpdateEvery", &UIRadar::UpdateEvery);
}

void UIRadar::OnStart() {
    if (!StartOnOwner(5)) return;
    // The first snapshot is taken here because the repeating call starts only after a full
    // UpdateEvery.
    DoUpdate();
    CallRepeating(UpdateEvery, UpdateEvery, &UIRadar::DoUpdate);
}

void UIRadar::DoUpdate() {
    // Cleared before the checks, so a missing mode or loader leaves no positions and the next late
    // update hides the markers.
    LastPositions.clear();
    Gamemode_Main* mode = Gamemode_Main::Current();
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!mode || mode->Teams.empty() || !loader) return;
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    const RoleInfo* myRole = GameHelper::GetMyRole(Health.Get());
    const Color neutral = mode->Teams.front().color;
    for (const Ref<PlayerOnServer_Main>& entry : loader->PlayersOnServer) {
        PlayerOnServer_Main* record = entry.Get();
        // The local player gets no marker, and neither does a record whose player has no body at
        // the moment.
        if (!record || record == me) continue;
        PlayerGameModeController* body = record->Player.Get();
        if (!body) continue;
        Transform* tr = body->PlayerTransform.Get();
        const Vector3 at = tr ? tr->Position() : body->Owner().GetTransform().Position();
        LastPositions.push_back(
            {at, GameHelper::GetSafeRoleColor(myRole, body->MyPlayerHealth.Get(), neutral)});
    }
}

void UIRadar::OnLateUpdate() {
    if (Transform* self = myPlayer.Get()) myPlayerPos = self->Position();
    if (Grow(LastPositions.size())) return;
    for (std::size_t i = 0; i < LastPositions.size(); ++i) {
        const UIRadarContainer& entry = LastPositions[i];
        Label* text = Radars[i].txt.Get();
        // The other body's position stays as it was at the last DoUpdate, but the distance is
        // measured from the owner's current position, so the number changes as the owner walks. A
        // distance of 12.6 reads 13.
        const int32_t distance = Mathf::RoundToInt(Vector3::Distance(myPlayerPos, entry.position));
        if (text) {
            text->SetText(ToText(distance));
            text->SetColor(entry.Team);
        }
        if (!Place(i, entry.position) && text) text->SetEnabled(false);
    }
    HideFrom(LastPositions.size());
}

// DNA radar ----------------------------------------------------------------------------------------

void UI_DNA_Radar::Describe(Type<UI_DNA_Radar>& type) {
    type.Base<RadarMarkers>();
    type.Field("DNAWorker", &UI_DNA_Radar::DNAWorker);
}

void UI_DNA_Radar::OnStart() {
    StartOnOwner(1);
}

void UI_DNA_Radar::DoUpdate(Vector3 point) {
    // Replaces the whole list, so there is never more than one point and the single marker made at
    // start is enough.
    LastPositions = {{point}};
}

void UI_DNA_Radar::OnLateUpdate() {
    const WeaponDNAWorker* worker = DNAWorker.Get();
    // A dropped trace takes its marker with it rather than leaving it frozen on the screen.
    if (!worker || !worker->hasDNA) return HideFrom(0);
    if (Grow(LastPositions.size())) return;
    for (std::size_t i = 0; i < LastPositions.size(); ++i) Place(i, LastPositions[i].position);
    HideFrom(LastPositions.size());
}

}  // namespace vantrel
