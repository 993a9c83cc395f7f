#pragma once
// Area damage of explosions and the role colours that the interface shares.
#include <string>

#include "base/Math.h"

namespace vantrel {

struct RoleInfo;
class PlayerHealth;

/// Static helpers of the damage road.
class GameHelper {
public:
    /// Spawns the effect and damages every collider within the radius, falling off linearly to zero.
    static void Explosion(const std::string& WeaponName, float Radius, float DMGArround,
                          const std::string& ExplosionTemplate, Vector3 position);

    static Color GetSafeRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor);
    static Color GetSafeRoleColor(const RoleInfo* myRole, PlayerHealth* Enemy, Color neutral);
    static Color GetSafeRoleColor(PlayerHealth* myPlayer, PlayerHealth* Enemy);
    static Color GetUnicalRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor);
    static const RoleInfo* GetMyRole(PlayerHealth* myPlayer);
};

}  // namespace vantrel
