#pragma once
// The hidden-role modes' items that are not weapons: the DNA scanner with the body's worker that
// follows a trace, and the heal station in the world.
#include <string>

#include "game/core/SharedRecords.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class InventoryMilitary;
class Label;
class PlayerDNA;
class UI_DNA_Radar;

/// On the player body: follows the trace the scanner read and points the DNA radar at its owner.
class WeaponDNAWorker : public Component {
public:
    static void Describe(Type<WeaponDNAWorker>& type);

    /// The scanner's item name; the worker works only while the inventory holds it.
    std::string WeaponName = "DNA_Scanner";
    AttackerInfo LastDNA;
    bool hasDNA = false;
    Ref<InventoryMilitary> Inventory;
    Ref<UI_DNA_Radar> Radar;
    float RadarUpdateTime = 5;  // seconds
    float NextRadarUpdate = 0;
    Ref<Label> ShowRadarUpdateTime;
    Ref<SceneObject> DnaRepeat;

    void ReplaceDNA(AttackerInfo NewInfo);
    /// Where the traced player is now: the body, else the corpse; false when there is neither.
    static bool TracedPosition(uint64_t playerID, Vector3& position);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Drop();
};

/// The scanner: a press reads the trace on what the player looks at within reach.
class WeaponDNAScanner : public WeaponGunBase {
public:
    static void Describe(Type<WeaponDNAScanner>& type);

    float MaxRange = 5;
    Ref<WeaponDNAWorker> Worker;

    void OnAimChanged(bool) override {}
    void Animate() override;
    void Fire(bool fireActive) override;
    /// The trace a scan takes from an object: a corpse's killer, or the last user of an object.
    static PlayerDNA* ReadableTrace(SceneObject& object);

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// A heal station: holding E on it heals one point a frame while its charge lasts.
class HealstationController : public ItemDataBase {
public:
    static void Describe(Type<HealstationController>& type);

    /// Charge left, in percent.
    float HealthPersent = 100;
    Ref<::vantrel::PlayerDNA> PlayerDNA;
    AttackerInfo LastUser;

    const TypeInfo& thisType() const override;
    void InvokeMePress() override;
    void SyncMinus() override;

protected:
    void StartUp() override;
};

}  // namespace vantrel
