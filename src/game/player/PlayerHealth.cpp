#include "game/player/PlayerHealth.h"

#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/hud/CrosshairController.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/ModelController.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerRules.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void PlayerHealth::Describe(Type<PlayerHealth>& type) {
    type.Base<Damager>();
    type.Field("MaxHealth", &PlayerHealth::MaxHealth);
    type.Field("ModelController", &PlayerHealth::ModelController);
    type.Field("MyRules", &PlayerHealth::MyRules);
    type.Field("CrosshairController", &PlayerHealth::CrosshairController);
    type.Field("FireObject", &PlayerHealth::FireObject);
    type.State("DamagePersent", &PlayerHealth::DamagePersent);
    type.State("PlayerFire_Active", &PlayerHealth::PlayerFire_Active);
    type.State("FireTime", &PlayerHealth::FireTime);
    type.State("MyPlayerID", &PlayerHealth::MyPlayerID);
    type.State("AdditiveBodyData", &PlayerHealth::AdditiveBodyData);
    type.Rpc<&PlayerHealth::SyncPlayer>("SyncPlayer");
    type.Rpc<&PlayerHealth::registerBodyData>("registerBodyData");
    type.Rpc<&PlayerHealth::unregisterBodyData>("unregisterBodyData");
    type.Rpc<&PlayerHealth::SetDamagePersent>("SetDamagePersent");
    type.Rpc<&PlayerHealth::addHealth>("addHealth");
    type.Rpc<&PlayerHealth::SyncFireActive>("SyncFireActive");
}

const TypeInfo& PlayerHealth::thisType() const {
    return TypeRegistry::Of<PlayerHealth>();
}

PlayerOnServer_Main* PlayerHealth::MyPlayer() {
    // The owner's record is the local player's; another copy's is found by the id its owner sent.
    if (IsOwner()) return PlayerServices::LocalPlayer();
    PlayerOnServer_Main* found = PlayerServices::PlayerByOwnerID(MyPlayerID);
    if (found) myPlayerFound_ = true;
    return found;
}

void PlayerHealth::OnAwake() {
    if (!IsOwner()) return;
    Virtual::GlobalInGameEvents().Health = this;
    SendRpc<&PlayerHealth::SyncPlayer>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered,
                                       VantrelNetwork::PlayerID());
}

void PlayerHealth::SyncPlayer(uint64_t id) {
    MyPlayerID = id;
    if (!MyPlayer()) Log::Error("PlayerHealth SyncPlayer {} myPlayer is null!", id);
}

// The rule gate, on the shooter's peer ---------------------------------------------------------------

void PlayerHealth::ApplyDamage(AttackerInfo info) {
    if (PassesRules(info)) RouteDamage(info);
}

bool PlayerHealth::PassesRules(const AttackerInfo& info) {
    PlayerOnServer_Main* target = MyPlayer();
    PlayerOnServer_Main* local = PlayerServices::LocalPlayer();
    const bool self = target && target == local;
    if (!PlayerServices::RoundPrepareEnded() && !PlayerServices::EnableDamageInRoundPrepare() && !self)
        return false;
    if (!target) Log::Info("PlayerHealth Target player is null!");
    if (!local) Log::Info("PlayerHealth My player is null!");
    if (self) Log::Info("PlayerHealth My player is target Player!");

    const RoleInfo* targetRole = PlayerServices::RoleOf(target);
    const RoleInfo* localRole = PlayerServices::RoleOf(local);
    const bool world = info.Weapon == "World";
    const bool sameTeam = targetRole && localRole && targetRole->UniqueTeamID == localRole->UniqueTeamID;
    SaveData* save = SaveData::Live();
    const int32_t karma = static_cast<int32_t>(std::trunc(info.DMG));
    if (!world && targetRole && localRole) {
        if (sameTeam && targetRole->KarmaLostForKillMyTeamPlayers && !self) {
            if (save) save->Profile.LostKarma(karma);
        } else if (!sameTeam && localRole->KarmaLostForKillOtherTeams) {
            Log::Error("{}{} {} {} {}", targetRole->KarmaLostForKillThisTeam ? "Karma lost " : "Karma added ",
                       targetRole->UniqueTeamID, localRole->UniqueTeamID,
                       targetRole->KarmaLostForKillThisTeam ? "True" : "False",
                       localRole->KarmaLostForKillOtherTeams ? "True" : "False");
            if (!self && save) {
                if (targetRole->KarmaLostForKillThisTeam)
                    save->Profile.LostKarma(karma);
                else
                    save->Profile.AddKarma(karma);
            }
        }
    }
    return world || self || !sameTeam || PlayerServices::TeamDamageEnabled();
}

// The owner's arithmetic -------------------------------------------------------------------------------

void PlayerHealth::SyncDamage(AttackerInfo& info) {
    if (!IsOwner()) return;
    constexpr int Sandbox = 5;
    if (PlayerServices::GamemodeType() == Sandbox && info.Weapon != "World") {
        if (PlayerServices::GameSetting("PVP", "True") != "True") return;
    }
    if (info.HasDamagePosition) {
        if (CrosshairController)
            CrosshairController->UpdateDamagePosition(info.DamageFromPosition);
        else
            PlayerServices::ShowDamageDirection(info.DamageFromPosition);
    }
    const float scaled = info.DMG * (DamagePersent * Random::Range(0.8f, 1.0f));
    const float damage = static_cast<float>(std::nearbyint(static_cast<double>(scaled)));
    info.DMG = damage;
    Health -= damage;
    if (Health < 0) Health = 0;
    if (info.Flamethrower) {
        if (!PlayerFire_Active) SyncFireState(true);
        FireTime += 15;
        FireLastAttack = info;
        CancelCall(&PlayerHealth::DoFireActive);
        CallRepeating(1, 1, &PlayerHealth::DoFireActive);
    }
    if (damage > 0) LastAttackers.push_back(info);
    if (Health <= 0 && !dead) {
        dead = true;
        Die();
    }
}

void PlayerHealth::DoFireActive() {
    FireTime -= 1;
    if (FireTime <= 0) {
        FireTime = 0;
        CancelCall(&PlayerHealth::DoFireActive);
        SyncFireState(false);
        return;
    }
    FireLastAttack.Flamethrower = false;
    // The burn's own record goes through: each tick keeps the damage it did, and the next one scales
    // that again, so the fire dies down.
    if (PassesRules(FireLastAttack)) RouteDamage(FireLastAttack);
}

void PlayerHealth::SyncFireState(bool b) {
    SyncFireActive(b);
    SendRpc<&PlayerHealth::SyncFireActive>(View.Get(), thisType(), *this, RpcTarget::Other, b);
}

void PlayerHealth::SyncFireActive(bool a) {
    PlayerFire_Active = a;
    if (FireObject) FireObject->SetActive(a);
}

// Death -------------------------------------------------------------------------------------------

void PlayerHealth::Die() {
    const int left = PlayerServices::RoundSecondsLeft();
    PlayerServices::Nominate("firstdeath", left);
    PlayerServices::Nominate("enddeath", PlayerServices::RoundTime() - left);

    Ref<SceneObject> corpse;
    if (ModelController && ModelController->ModelIsLoaded && ModelController->ModelTransform) {
        const Transform& model = *ModelController->ModelTransform;
        corpse = VantrelNetwork::Instantiate(ModelController->LastModel.RagdollResource, model.Position(),
                                             model.Rotation());
        if (corpse) PlayerServices::SetRagdoll(MyPlayer(), *corpse);
    }
    AttackerInfo world = AttackerInfo::GenerateWorld(1000);
    try {
        AttackerInfo* last = LastAttackers.empty() ? nullptr : &LastAttackers.back();
        if (corpse) {
            if (!last) {
                last = &world;
            } else if (PlayerServices::RoundInProgress()) {
                PlayerOnServer_Main* local = PlayerServices::LocalPlayer();
                PlayerOnServer_Main* killer = PlayerServices::PlayerByOwnerID(last->AttackerPlayerID);
                if (killer) {
                    for (std::size_t i = 0; i + 1 < LastAttackers.size(); ++i) {
                        PlayerOnServer_Main* helper =
                            LastAttackers[i].AttackerPlayerID
                                ? PlayerServices::PlayerByOwnerID(LastAttackers[i].AttackerPlayerID)
                                : nullptr;
                        if (helper && helper != local) PlayerServices::AddScore(helper, 10);
                    }
                    if (killer != local) {
                        PlayerServices::AddKill(killer, 1);
                        PlayerServices::AddScore(killer, 100);
                    }
                }
            }
            if (PlayerServices::RoundInProgress()) PlayerServices::AddDeath(PlayerServices::LocalPlayer(), 1);
            AttackerInfo trace(last->Weapon, last->DMG, last->Karma, last->Flamethrower,
                               last->AttackerPlayerID, false, Vector3{}, {"LastUser", "PlayerDead"});
            PlayerServices::SetCorpseData(*corpse, AdditiveBodyData, trace);
        }
        OnPlayerDead.Raise(LastAttackers.empty() ? world : LastAttackers.back());
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
    AddTimeToRound();
    InvokeOnDie();
    DestroyOrNot();
}

void PlayerHealth::DestroyOrNot() {
    Virtual::GlobalInGameEvents().InvokeOnMyPlayerDie();
    Damager::DestroyOrNot();
}

void PlayerHealth::AddTimeToRound() {
    if (const RoleInfo* role = PlayerServices::RoleOf(PlayerServices::LocalPlayer()))
        PlayerServices::AddRoundTime(role->DeadAddTime);
}

void PlayerHealth::DeathByVolume() {
    if (!IsOwner() || dead) return;
    dead = true;
    Die();
}

void PlayerHealth::OnTriggerEnter(Collider& other) {
    if (other.Owner().CompareTag("Death")) DeathByVolume();
}

void PlayerHealth::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Death")) DeathByVolume();
}

void PlayerHealth::OnDestroy() {
    if (NetworkHas && IsOwner() && !ReSpawneable) {
        if (VantrelNetwork::InRoom() && View) VantrelNetwork::RemoveRPCs(*View);
        dead = true;
    }
    if (Virtual::GlobalInGameEvents().Health == this) Virtual::GlobalInGameEvents().Health.Reset();
}

// Tokens, scaling, healing ---------------------------------------------------------------------------

void PlayerHealth::RegisterBodyData(const std::string& Token) {
    SendRpc<&PlayerHealth::registerBodyData>(View.Get(), thisType(), *this, RpcTarget::AllBuffered, Token);
}

void PlayerHealth::UnregisterBodyData(const std::string& Token) {
    SendRpc<&PlayerHealth::unregisterBodyData>(View.Get(), thisType(), *this, RpcTarget::AllBuffered, Token);
}

void PlayerHealth::registerBodyData(std::string token) {
    AdditiveBodyData.push_back(std::move(token));
}

void PlayerHealth::unregisterBodyData(std::string token) {
    for (auto it = AdditiveBodyData.begin(); it != AdditiveBodyData.end(); ++it)
        if (*it == token) {
            AdditiveBodyData.erase(it);
            return;
        }
}

void PlayerHealth::UpdateDamagePersent(float howMuch) {
    DamagePersent = howMuch;
    SendRpc<&PlayerHealth::SetDamagePersent>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered,
                                             howMuch);
}

void PlayerHealth::SetDamagePersent(float howMuch) {
    DamagePersent = howMuch;
}

void PlayerHealth::AddHealth(float howMuch) {
    const float applied = std::min(MaxHealth - Health, howMuch);
    Health += applied;
    SendRpc<&PlayerHealth::addHealth>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered, applied);
}

void PlayerHealth::addHealth(float howMuch) {
    Health += howMuch;
}

}  // namespace vantrel
