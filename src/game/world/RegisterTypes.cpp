/*
 * Fills the registry it is handed with the component classes of the game world and gives text
 * names to four enumerations. It keeps no state of its own: one call of RegisterTypes does the
 * whole job, the enumerations first and the classes after them. Classes such as FaceToCamera or
 * TeleportOne list their fields, state and remote calls in their own static Describe, so a new
 * field is added there and a new class here.
 */
#include "game/world/RegisterTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/core/Virtual.h"
#include "game/world/AdvFootstepSystem.h"
#include "game/world/LodController.h"
#include "game/world/MusicController.h"
#include "game/world/SceneAnimators.h"
#include "game/world/Teleporter.h"
#include "game/world/TerrainShape.h"
#include "game/world/VehicleControllerBase.h"
#include "game/world/WaterController.h"

namespace vantrel::world {

void RegisterTypes(TypeRegistry& types) {
    DescribeEnum<GamePlatform>({{"Android", GamePlatform::Android}});
    // The pairs are written by hand, so an enumerator added to LockDirection has no name here
    // until it gets a pair too. FaceToCamera holds its Lock field in this type.
    DescribeEnum<LockDirection>(
        {{"None", LockDirection::None}, {"LockX", LockDirection::LockX}, {"LockY", LockDirection::LockY}});
    DescribeEnum<ChoiceType>({{"Predominant", ChoiceType::Predominant}, {"Probable", ChoiceType::Probable}});
    DescribeEnum<VehicleState>({{"Free", VehicleState::Free},
                                {"LockedByMine", VehicleState::LockedByMine},
                                {"LockedByOther", VehicleState::LockedByOther}});
    types.Add<WaterController>();
    types.Add<WaterCheck>();
    types.Add<LodController>();
    types.Add<TerrainOptimization>();
    types.Add<LodGenerator>();
    types.Add<LodRecalculate>();
    types.Add<LightLod>();
    types.Add<SceneColorCorrection>();
    types.Add<ShaderWarmuper>();
    types.Add<GameRules>();
    types.Add<TerrainTexturer>();
    types.Add<MaterialOffsetAnimation>();
    types.Add<ScaleAnimation>();
    types.Add<FaceToCamera>();
    types.Add<StaticPosition>();
    types.Add<RotationTest>();
    types.Add<MaterialAnimation>();
    types.Add<MusicController>();
    types.Add<ObjectRotation>();
    types.Add<AutoPosition>();
    types.Add<AutoRotation>();
    types.Add<AttachToCamera>();
    // Its Describe is empty, so this entry registers a type without fields.
    types.Add<SelectParent>();
    types.Add<CubicCollider>();
    types.Add<AdvFootstepSystem>();
    types.Add<TerrainShape>();
    types.Add<MaterialLook>();
    types.Add<Teleporter>();
    types.Add<TeleportOne>();
    types.Add<PlayerEventTriggerController>();
    types.Add<VehicleControllerBase>();
    types.Add<CarControl>();
    types.Add<AircraftControl>();
    types.Add<ToVehicleScript>();
}

}  // namespace vantrel::world
