#pragma once
// The two on-screen buttons that re-create the local player's body by hand.
#include "engine/scene/Component.h"

namespace vantrel {

/// Shared by both buttons: shows or hides the button object, and spawns on a press at most every
/// SpawnDelay seconds.
class SpawnButtonBase : public Component {
public:
    static void Describe(Type<SpawnButtonBase>& type);

    bool LastAllActive = true;
    Ref<SceneObject> All;
    bool SceneLoaded = false;
    float SpawnTimer = 0;  // engine time before which presses are ignored
    float SpawnDelay = 0.5f;

    void SpawnPlayer();

protected:
    /// Touches the object only when the requested state differs.
    void SetActiveButton(bool active);
};

/// Offers a new body to a living player while the mode allows respawning.
class PlayerReSpawn_Button : public SpawnButtonBase {
public:
    static void Describe(Type<PlayerReSpawn_Button>& type);
    void SetActiveReSpawnButton(bool active) { SetActiveButton(active); }

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// Offers a body in the sandbox mode whether the player is alive or not; off in every other mode.
class Spectator_PlayerSpawn_Button : public SpawnButtonBase {
public:
    static void Describe(Type<Spectator_PlayerSpawn_Button>& type);
    void SetActiveSpawnButton(bool active) { SetActiveButton(active); }

private:
    void OnAwake() override;
    void OnUpdate() override;
};

}  // namespace vantrel
