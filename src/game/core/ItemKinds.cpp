/*
 * Turns game modes and appearance kinds into their names and registers the name and value pairs of
 * three enums, so that data can refer to a value by its name. The first two lists are built
 * through NameOf, so both uses share one spelling.
 */
#include "game/core/ItemKinds.h"

#include "engine/scene/Type.h"

namespace vantrel {

// A value outside the enum falls through the switch and gives an empty string, never a null
// pointer.
const char* NameOf(GamemodeType type) {
    switch (type) {
        case GamemodeType::None:
            return "None";
        case GamemodeType::Mafia:
            return "Mafia";
        case GamemodeType::Surf:
            return "Surf";
        case GamemodeType::Bhop:
            return "Bhop";
        case GamemodeType::Minigames:
            return "Minigames";
        case GamemodeType::Golf:
            return "Golf";
        case GamemodeType::Sandbox:
            return "Sandbox";
        case GamemodeType::Murder:
            return "Murder";
        case GamemodeType::FFA:
            return "FFA";
        case GamemodeType::ZombieMode:
            return "ZombieMode";
    }
    return "";
}

// The enum value is the index, so the table must keep the enum's order: GolfBall is 8 and names[8]
// is "GolfBall". The range check turns 11 or -1 into an empty string.
const char* NameOf(AppearanceType type) {
    static constexpr const char* names[] = {"None",        "MainWeapon", "SecondWeapon", "GrenadeWeapon",
                                            "MeleeWeapon", "Hat",        "PlayerModel",  "Trail",
                                            "GolfBall",    "GravityGun", "ToolGun"};
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i <= 10 ? names[i] : "";
}

void DescribeItemKinds() {
    std::vector<std::pair<std::string, GamemodeType>> modes;
    // Starts at -1 because None is -1 here, and ends at ZombieMode, 8. A new mode needs this bound
    // raised as well as a case in NameOf.
    for (int i = -1; i <= 8; ++i)
        modes.emplace_back(NameOf(static_cast<GamemodeType>(i)), static_cast<GamemodeType>(i));
    DescribeEnum(std::move(modes));
    std::vector<std::pair<std::string, AppearanceType>> kinds;
    for (int i = 0; i <= 10; ++i)
        kinds.emplace_back(NameOf(static_cast<AppearanceType>(i)), static_cast<AppearanceType>(i));
    DescribeEnum(std::move(kinds));
    // Written out by hand because two names share the value 9: a switch could not hold both
    // GolfBall and GolfBallColor as cases. Either name leads to the same category.
    DescribeEnum<ItemCategory>({{"None", ItemCategory::None},
                                {"PrimaryWeapon", ItemCategory::PrimaryWeapon},
                                {"SecondaryWeapon", ItemCategory::SecondaryWeapon},
                                {"GrenadeWeapon", ItemCategory::GrenadeWeapon},
                                {"MeleeWeapon", ItemCategory::MeleeWeapon},
                                {"Hat", ItemCategory::Hat},
                                {"PlayerModel", ItemCategory::PlayerModel},
                                {"Trail", ItemCategory::Trail},
                                {"Tool", ItemCategory::Tool},
                                {"GolfBall", ItemCategory::GolfBall},
                                {"GolfBallColor", ItemCategory::GolfBallColor}});
}

}  // namespace vantrel
