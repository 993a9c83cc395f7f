/*
 * Runs two camera aids: a timed fly-by over a hole, and the view of another player once the own
 * one is done. Activate registers one animator in a shared static and schedules the hole info and
 * the stop by clip length; Running reads that static. The spectator part checks each frame whether
 * watching is allowed, and acts on the change between allowed and not allowed. Its choice is an
 * index into the loader's player list, which Select turns into a player, a transform and a name.
 */
#include "game/golf/Golf_Spectrator_Controller.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine//animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"

namespace vantrel {

void Golf_CameraAnimator::Describe(Type<Golf_CameraAnimator>& type) {
    type.Field("AnimationComponent", &Golf_CameraAnimator::AnimationComponent);
    type.Field("Clip", &Golf_CameraAnimator::Clip);
    type.Field("MyActivePoint", &Golf_CameraAnimator::MyActivePoint);
    type.Field("TimeBeforeShowHoleInfo", &Golf_CameraAnimator::TimeBeforeShowHoleInfo);
    type.State("AnimationActive", &Golf_CameraAnimator::AnimationActive);
    type.State("ShowGlobalHoleInfo", &Golf_CameraAnimator::ShowGlobalHoleInfo);
}

bool Golf_CameraAnimator::Running() {
    Golf_CameraAnimator* a = ActiveAnimator.Get();
    // A registered animator is not enough; its own flag must be up as well.
    return a && a->AnimationActive;
}

void Golf_CameraAnimator::Activate() {
    if (!Clip || !AnimationComponent) {
        Log::Error("Animation clip null!");
        StopAnimation();
        return;
    }
    // Calls left from an earlier activation must go first, or the old stop would cut the restarted
    // fly-by short.
    CancelAllCalls();
    ActiveAnimator = this;
    AnimationActive = true;
    ShowGlobalHoleInfo = false;
    AnimationComponent->SetClip(Clip.Get());
    AnimationComponent->Play();
    const float length = AnimationComponent->Length();
    // A 10 s clip with a lead of 2 s shows the info after 8 s. A 1.5 s clip would give -0.5, so
    // the delay is raised to 0.
    CallAfter(std::max(0.0f, length - TimeBeforeShowHoleInfo), &Golf_CameraAnimator::ActivateGlobalHoleInfo);
    CallAfter(length, &Golf_CameraAnimator::StopAnimation);
}

void Golf_CameraAnimator::ActivateGlobalHoleInfo() {
    ShowGlobalHoleInfo = true;
}

void Golf_CameraAnimator::StopAnimation() {
    if (Clip) {
        AnimationActive = false;
        ShowGlobalHoleInfo = false;
        if (AnimationComponent) AnimationComponent->Stop();
    }
    // Another hole's animator may have registered since, and its entry must survive this one's
    // late stop.
    if (ActiveAnimator.Get() == this) ActiveAnimator.Reset();
}

void Golf_Spectrator_Controller::Describe(Type<Golf_Spectrator_Controller>& type) {
    type.Field("All", &Golf_Spectrator_Controller::All);
    type.Field("PlayerName", &Golf_Spectrator_Controller::PlayerName);
    type.State("SpectrateNumber", &Golf_Spectrator_Controller::SpectrateNumber);
    type.State("ChachedSpectrateEnabled", &Golf_Spectrator_Controller::ChachedSpectrateEnabled);
    type.Action("ChangeSpectratePlayer", &Golf_Spectrator_Controller::ChangeSpectratePlayer);
}

bool Golf_Spectrator_Controller::SpectrateEnabled() {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    MainModeLoad* loader = MainModeLoad::Instance();
    Gamemode_Golf* mode = Gamemode_Golf::instance();
    // The own player must exist and be done with the hole, someone else must be registered, and
    // the round must still run. With a single player the view stays off.
    return me && !me->activePlayer && loader && loader->Players().size() > 1 && mode && mode->RoundInProgress;
}

void Golf_Spectrator_Controller::OnAwake() {
    instance = this;
    if (All) All->SetActive(false);
    // Starting from false makes the first allowed frame count as a change, which opens the panel.
    LastSpectrateEnabled = false;
}

void Golf_Spectrator_Controller::OnUpdate() {
    const bool e = SpectrateEnabled();
    ChachedSpectrateEnabled = e;
    MainModeLoad* loader = MainModeLoad::Instance();
    if (e) {
        // The flag is raised on frames without spectating, so a random pick happens once per entry
        // and later Q and E choices are kept.
        if (NeedRandomPlayer) PickRandomPlayer();
        NeedRandomPlayer = false;
        if (e != LastSpectrateEnabled) {
            // Finds the followed player's present position in the list, so that Select and the
            // next Q or E step start from that player.
            if (loader && SpectratePlayer) {
                const auto players = loader->Players();
                for (std::size_t i = 0; i < players.size(); ++i)
                    if (players[i] == SpectratePlayer.Get()) SpectrateNumber = static_cast<int32_t>(i);
            }
            Select();
            if (All) All->SetActive(true);
            LastSpectrateEnabled = e;
        }
        // Without a transform the same index is selected again every frame, until the chosen
        // player has one to follow.
        if (!SpectratePlayerTransform) Select();
        Input& input = Input::Get();
        const bool q = input.GetKeyDown(Key::Q), E = input.GetKeyDown(Key::E);
        // Q and E pressed in the same frame cancel each other out.
        if (q && !E) ChangeSpectratePlayer(-1);
        if (E && !q) ChangeSpectratePlayer(1);
        return;
    }
    NeedRandomPlayer = true;
    if (e != LastSpectrateEnabled) {
        if (All) All->SetActive(false);
        LastSpectrateEnabled = e;
    }
    // Outside spectating the followed transform is that of the own ball.
    if (PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer())
        SpectratePlayerTransform = me->SpawnedPlayerTransform;
}

void Golf_Spectrator_Controller::PickRandomPlayer() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    const auto players = loader->Players();
    PlayerOnServer_Main* me = PlayerOnServer_Golf::MyGolfPlayer();
    // Holds list positions, not players. With four players and the own one at 1 it is 0, 2, 3, and
    // drawing 1 selects position 2. If nobody else is there, position 0 is used.
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i] != me) others.push_back(i);
    SpectrateNumber =
        others.empty()
            ? 0
            : static_cast<int32_t>(
                  others[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(others.size())))]);
    Select();
}

void Golf_Spectrator_Controller::ChangeSpectratePlayer(int32_t dir) {
    // The index may leave the list here, and Select wraps it: with four players, -1 becomes 3 and
    // 4 becomes 0.
    SpectrateNumber += dir;
    Select();
}

void Golf_Spectrator_Controller::Select() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    const auto players = loader->Players();
    if (players.empty()) return;
    const int32_t count = static_cast<int32_t>(players.size());
    if (SpectrateNumber < 0) SpectrateNumber = count - 1;
    // This also catches a list that has shrunk since the last selection, such as index 5 with
    // three players left.
    if (SpectrateNumber >= count) SpectrateNumber = 0;
    auto* p = dynamic_cast<PlayerOnServer_Golf*>(players[static_cast<std::size_t>(SpectrateNumber)]);
    SpectratePlayer = p;
    // An entry that is not a golf player clears the transform, so OnUpdate keeps trying.
    SpectratePlayerTransform = p ? p->SpawnedPlayerTransform : Ref<Transform>();
    if (PlayerName && p) PlayerName->SetText(p->Name());
}

}  // namespace vantrel
