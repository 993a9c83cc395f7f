#pragma once
// The in-game event hub: four events about the local player's session, and the references that the
// objects of a map scene register so that they can find each other without searching.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace vantrel {

class PlayerHealth;
class CurrentMenu;
class BestPlayersData;
class MapChanger;
class WeaponController;

/// Events and registered references of the local player's session; lives for the whole process.
class GlobalInGame {
public:
    Event<> OnGameModeSpawned;
    Event<> OnMyPlayerOnServerSpawned;
    Event<> OnMyPlayerSpawned;
    Event<> OnMyPlayerDie;

    Ref<PlayerHealth> Health;
    Ref<CurrentMenu> Menu;
    Ref<::vantrel::BestPlayersData> BestPlayersData;
    Ref<MapChanger> Changer;
    /// Every live weapon controller; each adds itself at creation and removes itself when destroyed.
    std::vector<Ref<WeaponController>> WeaponControllers;

    // A listener that throws ends that raise; the raiser goes on.
    void InvokeOnGameModeSpawned() { OnGameModeSpawned.Raise(); }
    void InvokeOnMyPlayerOnServerSpawned() { OnMyPlayerOnServerSpawned.Raise(); }
    void InvokeOnMyPlayerSpawned() { OnMyPlayerSpawned.Raise(); }
    void InvokeOnMyPlayerDie() { OnMyPlayerDie.Raise(); }
};

}  // namespace vantrel
