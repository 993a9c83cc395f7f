#include "game/player/PlayerTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/player/MouseLock.h"

namespace vantrel {

void DescribePlayerEnums() {
    DescribeEnum<Person>({{"FirstPerson", Person::FirstPerson},
                          {"ThirdPerson", Person::ThirdPerson},
                          {"FreeFly", Person::FreeFly}});
    DescribeEnum<PlayerState>({{"None", PlayerState::None},
                               {"Stay", PlayerState::Stay},
                               {"Crouch", PlayerState::Crouch},
                               {"Swim", PlayerState::Swim}});
    DescribeEnum<PlayerMoveState>({{"Normal", PlayerMoveState::Normal}, {"Fly", PlayerMoveState::Fly}});
    DescribeEnum<Gender>({{"Man", Gender::Man}, {"Female", Gender::Female}});
    DescribeEnum<PlatformInput>({{"PC", PlatformInput::PC}, {"Mobile", PlatformInput::Mobile}});
    DescribeEnum<InputType>(
        {{"Normal", InputType::Normal}, {"Car", InputType::Car}, {"Helicopter", InputType::Helicopter}});
    DescribeEnum<RotationAxes>({{"MouseXAndY", RotationAxes::MouseXAndY},
                                {"MouseX", RotationAxes::MouseX},
                                {"MouseY", RotationAxes::MouseY}});
}

}  // namespace vantrel
