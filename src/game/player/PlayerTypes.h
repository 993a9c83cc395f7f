#pragma once
// Small enumerations that the player body, weapons, the session and the interface all name.
#include <cstdint>

namespace vantrel {

/// The view of the own player.
enum class Person : int32_t { FirstPerson = 0, ThirdPerson = 1, FreeFly = 2 };
/// Posture of a body.
enum class PlayerState : int32_t { None = 0, Stay = 1, Crouch = 2, Swim = 3 };
/// Walking or free flight.
enum class PlayerMoveState : int32_t { Normal = 0, Fly = 1 };
/// The gender of a player model.
enum class Gender : int32_t { Man = 0, Female = 1 };
/// Which input the facade reads.
enum class PlatformInput : int32_t { PC = 0, Mobile = 1 };
/// Control layout in use.
enum class InputType : int32_t { Normal = 0, Car = 1, Helicopter = 2 };

/// Gives the enumerations above their names for content and the driver.
void DescribePlayerEnums();

}  // namespace vantrel
