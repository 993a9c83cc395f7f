#pragma once
// Small games side by side on one map, each entered through a portal: entering moves everyone into it
// and starts its workers, which run until the next round starts.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Gamemode_Main;
class Transform;
class VantrelSyncView;

/// Fills an unlinked view field with the view on the component's own object: a placed game usually
/// sits beside its scene view, and without it every peer would think it owns the game and run it alone.
void TakeOwnView(const Component& self, Ref<VantrelSyncView>& view);

/// Base of the machinery of one minigame, driven by the map's system.
class MinigamesBaseScript : public Component {
public:
    static void Describe(Type<MinigamesBaseScript>& type);
    /// Every frame while its minigame runs.
    virtual void DoUpdate() {}
    virtual void ResetToDefault() {}
    virtual void Activate() {}
};

/// The trigger arch of one minigame.
class MinigamesPortal : public Component {
public:
    static void Describe(Type<MinigamesPortal>& type);
    std::vector<Ref<Transform>> TeleportHere;
    int16_t MinigameID = 0;
    void Prepare(int16_t id) { MinigameID = id; }

private:
    void OnTriggerEnter(Collider& other) override;
};

/// One minigame: its portal and its workers.
struct MinigamesPack {
    Ref<MinigamesPortal> Portal;
    std::vector<Ref<MinigamesBaseScript>> Workers;
    static const std::vector<RecordMember<MinigamesPack>>& Members();
};
template <>
struct FieldTraits<MinigamesPack> : RecordTraits<MinigamesPack> {};

/// The map's minigames: starts one for everybody and resets what ran at the next round start.
class MinigamesMainSystem : public Component {
public:
    static void Describe(Type<MinigamesMainSystem>& type);
    static inline Ref<MinigamesMainSystem> instance;

    std::vector<MinigamesPack> MinigameList;
    Ref<VantrelSyncView> VView;
    bool MinigameActive = false;
    int16_t ActiveMinigame = -1;
    bool MinigameReady = false;
    /// Packs started on this peer since the last reset; a reset restores them all.
    std::vector<int16_t> StartedSinceReset;

    void StartMinigame(int16_t id);
    void ResetMinigames();
    void startMinigame(int16_t id);
    void resetMinigames(int16_t active);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Routine WaitForMode();
    void ResetPack(int16_t index);
    Ref<Gamemode_Main> Mode;
};

/// One part of a falling floor.
struct FloorPart {
    Ref<SceneObject> All;
    Ref<SceneObject> ObjActive;
    Ref<SceneObject> ObjDeactivating;
    bool Active = true;
    bool DestroyInProgress = false;
    static const std::vector<RecordMember<FloorPart>>& Members();
};
template <>
struct FieldTraits<FloorPart> : RecordTraits<FloorPart> {};

/// Floor-fall: parts warn and fall one after another, ever faster.
class FloorFallMain : public MinigamesBaseScript {
public:
    static void Describe(Type<FloorFallMain>& type);

    Ref<VantrelSyncView> VView;
    std::vector<FloorPart> FloorList;
    float LastStartDestroyTime = 0;
    float TimeOffset = 0;

    void DoUpdate() override;
    void ResetToDefault() override;
    void SyncPrepare(int16_t id);
    void SyncDeactivate(int16_t id);
    /// The part the fall takes: the drawn one while it stands, else the first standing; -1 for none.
    int16_t ChoosePart(int16_t drawn) const;
    std::size_t Standing() const;

private:
    void OnAwake() override { TakeOwnView(*this, VView); }
    Routine Fall();
    bool Mine() const;
};

}  // namespace vantrel
