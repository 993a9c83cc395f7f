/*
 * Runs two on-screen buttons that share one base for showing, hiding and pressing. On waking, a
 * button hides its object; each update then polls the loader, the local player and, for one of
 * them, the current mode, and passes the wanted state to SetActiveButton. A press goes through
 * SpawnPlayer to the local player's DoSpawnPlayer.
 */
#include "game/session/PlayerReSpawn_Button.h"

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ItemKinds.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

// SpawnTimer is left out of the description, so it starts from its initialiser of 0.
void SpawnButtonBase::Describe(Type<SpawnButtonBase>& type) {
    type.Field("All", &SpawnButtonBase::All);
    type.Field("SpawnDelay", &SpawnButtonBase::SpawnDelay);
    type.State("SceneLoaded", &SpawnButtonBase::SceneLoaded);
    type.State("LastAllActive", &SpawnButtonBase::LastAllActive);
    type.Action("SpawnPlayer", &SpawnButtonBase::SpawnPlayer);
}

void SpawnButtonBase::SetActiveButton(bool active) {
    if (active == LastAllActive) return;
    LastAllActive = active;
    if (SceneObject* button = All.Get()) button->SetActive(active);
}

void SpawnButtonBase::SpawnPlayer() {
    // With SpawnDelay 0.5, a press at 10.0 sets the timer to 10.5; presses up to and including
    // 10.5 are ignored.
    if (SpawnTimer >= Time::Now()) return;
    if (PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer()) mine->DoSpawnPlayer();
    SpawnTimer = Time::Now() + SpawnDelay;
}

void PlayerReSpawn_Button::Describe(Type<PlayerReSpawn_Button>& type) {
    type.Base<SpawnButtonBase>();
}

void PlayerReSpawn_Button::OnAwake() {
    // SetActiveButton skips a state equal to the last one, so true is set first to make the hide
    // reach the object.
    LastAllActive = true;
    SetActiveButton(false);
}

void PlayerReSpawn_Button::OnUpdate() {
    MainModeLoad* loader = MainModeLoad::Instance();
    SceneLoaded = loader != nullptr;
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    Gamemode_Main* mode = Gamemode_Main::Current();
    const bool ready = loader && loader->GamemodeReady && mine && mine->PlayerAlive() && mode;
    // A null mode makes ready false, and the short circuit then keeps it from being dereferenced.
    SetActiveButton(ready && mode->ReSpawnEnabled);
}

void Spectator_PlayerSpawn_Button::Describe(Type<Spectator_PlayerSpawn_Button>& type) {
    type.Base<SpawnButtonBase>();
}

void Spectator_PlayerSpawn_Button::OnAwake() {
    GamemodeDB* mode = SessionRoom::Gamemode();
    // A missing mode record counts as not Sandbox.
    if (!mode || mode->GamemodeType != GamemodeType::Sandbox) {
        SetEnabled(false);
        return;
    }
    LastAllActive = true;
    SetActiveButton(false);
}

void Spectator_PlayerSpawn_Button::OnUpdate() {
    MainModeLoad* loader = MainModeLoad::Instance();
    SceneLoaded = loader != nullptr;
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (loader && loader->GamemodeReady && mine) {
        SetActiveButton(true);
        return;
    }
    SetActiveButton(false);
    Log::Debug(
        "Not ready to Start {}{}", SceneLoaded ? "True" : "False",
        loader ? std::string(" MyPlayer=") + (mine ? mine->Name() : std::string("null")) : std::string());
}

}  // namespace vantrel
