#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class VantrelSyncView;

/// A session system of a map scene that the mode loader collects and waits for until it is ready.
class GameMode_Base : public CustomBehaviour {
public:
    static void Describe(Type<GameMode_Base>& type);

    /// The loader's readiness wait holds until every collected system has this set.
    bool ReadyToStart = false;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;

    /// Runs on the new master client for every collected system after a master switch.
    virtual void ReadyToChangeMasterClient(uint64_t newPlayer) { (void)newPlayer; }
    /// Runs on every peer when a player joins the room.
    virtual void PlayerConnected() {}
    /// Runs on every peer when a player leaves the room.
    virtual void PlayerDisconnected() {}

protected:
    void AwakeMe() override {}
    void UpdateMe() override {}
};

}  // namespace vantrel
