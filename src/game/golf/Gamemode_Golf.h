#pragma once
// The golf mode: every round is one hole of the course, played by every player with an own ball.
#include <cstdint>

#include "game/session/Gamemode_Main.h"

namespace vantrel {

/// Plays the holes of the map's course one after another and then hands over to the map vote.
class Gamemode_Golf : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_Golf>& type);

    /// Index of the hole the master started last; -1 before the first. Master only.
    int32_t HoleCounter = -1;
    bool PlayerSpawnDisabled = false;

    /// The running golf mode; looked up once by a scene search while unset.
    static Gamemode_Golf* instance();

    int32_t roundsBeforeChangeMap() const override;
    const TypeInfo& thisType() const override;
    void GamemodeStart() override;
    bool CheckReadyToNewRound() override;
    void EndRound() override;
    void OnWaitMapChangeStarted() override;
    void OnWaitMapChangeStartEnded() override;
    void OnWaitNewRoundStart() override;
    void OnWaitNewRoundEnded() override;
    void StartNewRound() override;
    Routine PrepareToStart() override;
    void ReadyToChangeMasterClient(uint64_t newServer) override;

    void Set_PlayerSpawnDisabled(bool b);
    void Sync_PlayerSpawnDisabled(bool b);

    /// Golf's layer table while `golf`: balls pass through each other until their collider moves to
    /// the ball-to-ball layer, which meets itself and the course. Otherwise every layer meets again.
    static void SetBallLayers(bool golf);

protected:
    void OnDestroy() override;
};

/// The golf entry of the scene-system settings: the resource names a golf scene needs.
class SceneSystemMiniGolf : public Component {
public:
    static void Describe(Type<SceneSystemMiniGolf>& type);
    static const char* GamemodeResource() { return "Gamemode_Golf"; }
    static const char* MapChangerResource() { return "MapChanger"; }
    static const char* PlayerOnServerResource() { return "Golf_PlayerOnServer"; }
};

/// Logs the ready flag when a golf scene starts and shows its loading object.
class Golf_EmptyScene : public Component {
public:
    static void Describe(Type<Golf_EmptyScene>& type);
    Ref<SceneObject> LoadingProcess;

private:
    void OnStart() override;
};

}  // namespace vantrel
