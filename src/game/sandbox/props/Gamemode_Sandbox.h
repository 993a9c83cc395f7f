#pragma once
// The sandbox mode: the prop registries, the prop limit, an endless clock and the server commands.
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/TimeUpdater.h"

namespace vantrel {

class PropSynchronizer;
class Translator;

/// The sandbox round: never times out, goes on when the master changes.
class Gamemode_Sandbox : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_Sandbox>& type);
    /// The scene's mode object when it is the sandbox, else none.
    static Gamemode_Sandbox* instance();

    std::vector<Ref<PropSynchronizer>> AllPropsOnTheServer;
    std::vector<Ref<PropSynchronizer>> MyPropsOnTheServer;
    Ref<Translator> YouCannoSpawnAnymore;
    Ref<Translator> YouAreNotServer;

    /// Own props (devices and vehicles too) below the room's "PropLimit" (default 1000).
    bool CanSpawnProp();
    void ShowPropLimitEnded();
    bool TryFindProp(const std::string& GUID, PropSynchronizer*& Found, bool OnlyMine);
    bool PropExist(const std::string& GUID, bool OnlyMine);
    /// Master only: every prop, each destroyed by its owner's copy.
    void ClearAllProps();
    void ClearAllVehicles();

    void ReadyToChangeMasterClient(uint64_t newServer) override;
    void PlayerDisconnected() override;
    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;

    /// The room's prop limit, as read by CanSpawnProp.
    static int32_t PropLimit();

private:
    void ClearProps(bool vehiclesOnly);
};

/// The sandbox player record; spawns its body as soon as the mode is ready.
class PlayerOnServer_Sandbox : public PlayerOnServer_Main {
public:
    static void Describe(Type<PlayerOnServer_Sandbox>& type);
    const TypeInfo& thisType() const override;
    int32_t CompareTo(const PlayerOnServer_Main* other) const override;
    void DoGamemodeReady() override;
};

/// A round clock that never counts down.
class TimeUpdater_Sandbox : public TimeUpdater {
public:
    static void Describe(Type<TimeUpdater_Sandbox>& type);

protected:
    void AwakeMe() override;
};

}  // namespace vantrel
