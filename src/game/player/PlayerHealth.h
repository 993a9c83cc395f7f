#pragma once
// The damageable part of a player body: the match's damage rules on the shooter's peer, and on the owner
// the health, the burning, and the death with its bookkeeping.
#include <string>
#include <vector>

#include "game/player/Damager.h"

namespace vantrel {

class ModelController;
class CrosshairController;
class PlayerRules;
class PlayerOnServer_Main;

/// The Damager of a player body.
class PlayerHealth : public Damager {
public:
    static void Describe(Type<PlayerHealth>& type);
    const TypeInfo& thisType() const override;

    /// The body's server-side record; looked up by MyPlayerID until found.
    PlayerOnServer_Main* MyPlayer();

    /// The rule gate, on the shooter's peer.
    void ApplyDamage(AttackerInfo info) override;
    using Damager::ApplyDamage;
    void SyncDamage(AttackerInfo& info) override;
    void Die() override;
    void DestroyOrNot() override;
    virtual void AddTimeToRound();

    void RegisterBodyData(const std::string& Token);
    void UnregisterBodyData(const std::string& Token);
    void UpdateDamagePersent(float howMuch);
    void AddHealth(float howMuch);
    void SyncFireState(bool b);

    // Remote calls.
    void SyncPlayer(uint64_t id);
    void registerBodyData(std::string token);
    void unregisterBodyData(std::string token);
    void SetDamagePersent(float howMuch);
    void addHealth(float howMuch);
    void SyncFireActive(bool a);

    float MaxHealth = 100;
    float DamagePersent = 1;
    Ref<vantrel::ModelController> ModelController;
    Ref<vantrel::CrosshairController> CrosshairController;
    Ref<PlayerRules> MyRules;
    Ref<SceneObject> FireObject;
    bool PlayerFire_Active = false;
    std::vector<std::string> AdditiveBodyData;
    uint64_t MyPlayerID = 0;
    int32_t FireTime = 0;
    AttackerInfo FireLastAttack;
    /// Raised on the owner at death with the killing record.
    Event<AttackerInfo&> OnPlayerDead;

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void DeathByVolume();
    void DoFireActive();
    /// The round phase, karma and team rules of a hit; false drops it.
    bool PassesRules(const AttackerInfo& info);
    bool myPlayerFound_ = false;
};

}  // namespace vantrel
