/*
 * Fills the name tables that let content and the driver refer to enumeration values by name. The
 * strings are matched as text, so renaming one breaks content that uses it, even if the C++ value
 * stays the same.
 */
#include "game/player/PlayerTypes.h"

#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/player/MouseLock.h"

namespace vantrel {

// The key table is filled only while empty, so a second call does not append every key again.
// Key::Count is the bound and gets no name itself.
void DescribePlayerEnums() {
    // Key codes load by their names, for the key page's table and the practice movers.
    if (EnumNames<Key>::values.empty())
        for (int code = 0; code < static_cast<int>(Key::Count); ++code)
            EnumNames<Key>::values.emplace_back(std::string(KeyName(static_cast<Key>(code))),
                                                static_cast<Key>(code));
    DescribeEnum<Person>({{"FirstPerson", Person::FirstPerson},
                          {"ThirdPerson", Person::ThirdPerson},
                          {"FreeFly", Person::FreeFly}});
    // A posture added to PlayerState needs an entry here too, or it has no name to load by.
    DescribeEnum<PlayerState>({{"None", PlayerState::None},
                               {"Stay", PlayerState::Stay},
                               {"Crouch", PlayerState::Crouch},
                               {"Swim", PlayerState::Swim}});
    DescribeEnum<PlayerMoveState>({{"Normal", PlayerMoveState::Normal}, {"Fly", PlayerMoveState::Fly}});
    DescribeEnum<Gender>({{"Man", Gender::Man}, {"Female", Gender::Female}});
    DescribeEnum<PlatformInput>({{"PC", PlatformInput::PC}, {"Mobile", PlatformInput::Mobile}});
    DescribeEnum<InputType>(
        {{"Normal", InputType::Normal}, {"Car", InputType::Car}, {"Helicopter", InputType::Helicopter}});
    // RotationAxes is not declared in PlayerTypes.h with the others, but its names are given here
    // as well.
    DescribeEnum<RotationAxes>({{"MouseXAndY", RotationAxes::MouseXAndY},
                                {"MouseX", RotationAxes::MouseX},
                                {"MouseY", RotationAxes::MouseY}});
}

}  // namespace vantrel
