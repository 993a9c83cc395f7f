#pragma once
// The bomb of the hidden-role modes: the planting weapon with its countdown selector, the planted
// charge that its planter's peer runs and decides, and the body's map markers and defusal panel.
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/modes/Radars.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class AudioSource;
class Label;
class PhysicsCaster;
struct PhysicsHit;

/// The countdown chosen for the next charge; kept across plants.
class WeaponBombTimeHandler : public Component {
public:
    static void Describe(Type<WeaponBombTimeHandler>& type);

    int32_t TimeJump = 15;  // seconds
    int32_t MinTime = 30;
    int32_t MaxTime = 300;
    int32_t CurrentTime = 60;

    /// Bound to the selector's two buttons, -1 and +1.
    void DoDirectionJump(int32_t dir);
};

/// Shows the selector's countdown as minutes and seconds.
class DrawSelectBombTime : public Component {
public:
    static void Describe(Type<DrawSelectBombTime>& type);

    Ref<Label> Timer;
    Ref<WeaponBombTimeHandler> timeHandler;

    /// Minutes and seconds, neither padded: 60 s reads 1:0.
    static std::string GetCurrentTime(int32_t seconds);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Draw();
};

/// Plants a charge on the surface in front of the owner; the slot's reserve counts the charges left.
class WeaponBomb : public WeaponGunBase {
public:
    static void Describe(Type<WeaponBomb>& type);

    /// Template of the planted charge.
    std::string ReadyBomb;
    float SpawnDelay = 0.21f;
    uint32_t Mask = 0xFFFFFFFFu;
    /// How far in front of the camera a charge can be placed.
    float PlaceDistance = 3;
    Ref<WeaponBombTimeHandler> timeHandler;
    Ref<Transform> cam;

    bool NeedReload() const override { return false; }
    void OnAimChanged(bool) override {}
    void Animate() override { BlendWalk(5); }
    void Fire(bool fireActive) override;
    void SpawnGrenade();
    bool InvokeByName(const std::string& name, float delay) override;
    /// The surface hit by the placing ray; none when it misses or hits a player.
    bool PlaceHit(PhysicsHit& hit) const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ShowSelector(bool shown);
    bool removeAsked_ = false;
};

/// A planted charge: ticks once a second on its planter's peer and explodes at 0 or on a wrong wire.
class BombController : public Component {
public:
    static void Describe(Type<BombController>& type);

    std::string WeaponName = "Bomb";
    float Radius = 10;
    float DMGArround = 200;
    std::string ExplosionTemplate;
    /// The world item left where the charge was defused.
    std::string DropedBomb;
    float Timer = 60;  // seconds left
    Ref<VantrelSyncView> VView;
    Ref<AudioSource> Source;
    int32_t myWire = 0;
    Vector3 position{};
    Ref<Transform> BombDropPoint;

    /// The charges alive on this peer, in order of their start.
    static inline std::vector<Ref<BombController>> BombOnMap;
    static const TypeInfo& thisType();

    void SyncWire(int32_t w);
    void SyncLastTime(float time);
    /// A cut of wire `id`; decided at once on the planter's peer, sent to it from any other.
    void CheckUnPlant(int32_t id);
    void TryUnPlant(uint8_t id);
    void DestroyMe();
    bool IsMine() const;

private:
    void OnStart() override;
    void OnDestroy() override;
    void UpdateTimer();
    VantrelSyncView* View() const;
    bool ended_ = false;
};

/// Markers over every charge on the map with its time left, on the body's owner.
class UI_BombOnMap : public RadarMarkers {
public:
    static void Describe(Type<UI_BombOnMap>& type);

    struct UIBombRadarContainer {
        Vector3 position;
        float Time = 0;
    };
    std::vector<UIBombRadarContainer> LastPositions;
    /// Charges in the last snapshot.
    int32_t Marked = 0;

    void DoUpdate();

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

/// The defusal panel: a click on a charge near by opens it, and each of its buttons cuts one wire.
class UI_BombUnplant : public Component {
public:
    static void Describe(Type<UI_BombUnplant>& type);

    Ref<Label> BombTimer;
    Ref<BombController> CurrentBomb;
    Ref<SceneObject> All;
    bool CurrentBombActive = false;
    Ref<VantrelSyncView> VView;
    Ref<PhysicsCaster> Caster;

    void Hited(const PhysicsHit& hit, Transform* tr);
    void SetMenuActive(bool v);
    /// Bound to the three wire buttons, 0 to 2.
    void CutWire(int32_t id);
    void Close() { SetMenuActive(false); }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Frame();
};

}  // namespace vantrel
