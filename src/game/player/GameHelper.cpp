/*
 * Deals the area damage of an explosion and chooses the colour in which one player sees another's
 * role. A blast hands an AttackerInfo to the Damager behind each collider it reaches, and that
 * object routes the damage to its owner. The colour overloads turn players into role records,
 * treat equal role names as one team and fall back to a neutral colour.
 */
#include "game/player/GameHelper.h"

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SharedRecords.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Damager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void GameHelper::Explosion(const std::string& WeaponName, float Radius, float DMGArround,
                           const std::string& ExplosionTemplate, Vector3 position) {
    VantrelNetwork::Instantiate(ExplosionTemplate, position, Quaternion::Identity());
    if (DMGArround <= 0) return;
    const int32_t karma = PlayerServices::LocalKarma();
    const uint64_t attacker = VantrelNetwork::PlayerID();
    // A damageable object reached through several colliders is damaged once per collider.
    for (Collider* collider : PhysicsModule::Get().OverlapSphere(position, Radius)) {
        if (!collider) continue;
        Damager* damager = ToDamager::Resolve(*collider);
        if (!damager) continue;
        // The distance runs to the object's origin, not its nearest surface, so a wide object can
        // touch the sphere and still take nothing. With Radius 8 and DMGArround 100, an origin 2
        // away gives factor 0.75 and 75 damage.
        const float d = Vector3::Distance(collider->Owner().GetTransform().Position(), position);
        const float factor = 1 - d / Radius;
        if (factor > 0)
            damager->ApplyDamage(
                AttackerInfo(WeaponName, factor * DMGArround, karma, false, attacker, true, position));
    }
}

// Strict rule: TeamShowType::All or a matching name reveals the colour, so a null myRole sees only
// the roles shown to all.
Color GameHelper::GetSafeRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor) {
    if (!targetRole) return neutralColor;
    if (targetRole->TeamShowType == TeamShowType::All || (myRole && myRole->Name == targetRole->Name))
        return targetRole->color;
    return neutralColor;
}

// Here OnlyForThisTeam is the one show type that hides a role from others, but a cleared
// ShowThisTeam hides it from its own team too.
Color GameHelper::GetUnicalRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor) {
    if (!targetRole) return neutralColor;
    if (targetRole->TeamShowType == TeamShowType::OnlyForThisTeam &&
        !(myRole && myRole->Name == targetRole->Name))
        return neutralColor;
    if (!targetRole->ShowThisTeam) return neutralColor;
    return targetRole->color;
}

// A null myRole gives neutral here even for a role shown to all, unlike the overload it ends in.
Color GameHelper::GetSafeRoleColor(const RoleInfo* myRole, PlayerHealth* Enemy, Color neutral) {
    const RoleInfo* targetRole = Enemy ? PlayerServices::RoleOf(Enemy->MyPlayer()) : nullptr;
    if (!targetRole) Log::Info("Enemy player role null");
    if (!myRole) Log::Info("My player role null");
    if (!targetRole || !myRole) return neutral;
    return GetSafeRoleColor(myRole, targetRole, neutral);
}

Color GameHelper::GetSafeRoleColor(PlayerHealth* myPlayer, PlayerHealth* Enemy) {
    const RoleInfo* myRole = GetMyRole(myPlayer);
    const RoleInfo* targetRole = GetMyRole(Enemy);
    const RoleInfo* neutral = PlayerServices::NeutralRole();
    const Color neutralColor = neutral ? neutral->color : Color{1, 1, 1, 1};
    if (!targetRole) return neutralColor;
    if (targetRole->TeamShowType == TeamShowType::OnlyForThisTeam &&
        !(myRole && myRole->Name == targetRole->Name))
        return neutralColor;
    return targetRole->color;
}

const RoleInfo* GameHelper::GetMyRole(PlayerHealth* myPlayer) {
    return myPlayer ? PlayerServices::RoleOf(myPlayer->MyPlayer()) : nullptr;
}

}  // namespace vantrel
