#pragma once
// The kinds that the designer data and the profile share: game modes, item categories and appearance
// catalogues.
#include <cstdint>

namespace vantrel {

enum class GamemodeType : int32_t {
    None = -1,
    Mafia = 0,
    Surf = 1,
    Bhop = 2,
    Minigames = 3,
    Golf = 4,
    Sandbox = 5,
    Murder = 6,
    FFA = 7,
    ZombieMode = 8,
};

/// GolfBall and GolfBallColor share the value 9.
enum class ItemCategory : int32_t {
    None = 0,
    PrimaryWeapon = 1,
    SecondaryWeapon = 2,
    GrenadeWeapon = 3,
    MeleeWeapon = 4,
    Hat = 5,
    PlayerModel = 6,
    Trail = 7,
    Tool = 8,
    GolfBall = 9,
    GolfBallColor = 9,
};

enum class AppearanceType : int32_t {
    None = 0,
    MainWeapon = 1,
    SecondWeapon = 2,
    GrenadeWeapon = 3,
    MeleeWeapon = 4,
    Hat = 5,
    PlayerModel = 6,
    Trail = 7,
    GolfBall = 8,
    GravityGun = 9,
    ToolGun = 10,
};

/// The enumerator's name, as the catalogue resources are named ("Hat" for the hats' "Hat_DB").
const char* NameOf(GamemodeType type);
const char* NameOf(AppearanceType type);
/// Gives the names to content and the driver; the core folder's registration calls it.
void DescribeItemKinds();

}  // namespace vantrel
