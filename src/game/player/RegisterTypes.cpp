/*
 * Registers the enumeration names and the component classes of the player body with the type
 * registry, in one pass. The enumerations come first, so their names are in place before any class
 * is added. Add is a template on the class, which is why the header of each class is included here
 * while RegisterTypes.h gets by with a forward declaration of the registry.
 */
#include "game/player/RegisterTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/player/AI_Main.h"
#include "game/player/AimController.h"
#include "game/player/ComponentHelper.h"
#include "game/player/Controller.h"
#include "game/player/ControllerV2.h"
#include "game/player/ControllerV3.h"
#include "game/player/ControllerV4.h"
#include "game/player/Damager.h"
#include "game/player/InputChanger.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/MouseLock.h"
#include "game/player/MouseOrbit.h"
#include "game/player/PersonController.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRules.h"
#include "game/player/PlayerTypes.h"
#include "game/player/SkinHelper.h"
#include "game/player/SpectratorCamera.h"
#include "game/player/SpectratorInput.h"
#include "game/player/SyncAnimationBase.h"
#include "game/player/SyncItems.h"
#include "game/player/SyncTransformBase.h"
#include "game/player/SyncTransformList.h"
#include "game/player/ToModelLinks.h"
#include "game/player/TouchControls.h"

namespace vantrel::player {

// The list is written by hand: including a header registers nothing, and a class is added only by
// its own line.
void RegisterTypes(TypeRegistry& types) {
    DescribePlayerEnums();
    types.Add<Mobile>();
    types.Add<Controller>();
    types.Add<MouseLock>();
    types.Add<MouseOrbit>();
    types.Add<PersonController>();
    // One header can hold several components. PlayerRules.h declares this class and the next two,
    // and each is added separately.
    types.Add<PlayerRules>();
    types.Add<PlayerInfo>();
    types.Add<PlayerMenuController>();
    types.Add<PhysicsCaster>();
    types.Add<ToModelLinks>();
    types.Add<SyncTransform>();
    // Damager is added as a class of its own, besides the PlayerHealth that derives from it
    // further down.
    types.Add<Damager>();
    types.Add<DeadBodyHealth>();
    types.Add<ToDamager>();
    types.Add<DeathTrigger>();
    types.Add<DestroyAfter>();
    types.Add<DestroyRagdollAfter>();
    // PlayerHealth has its own Describe and thisType, so the line for its base Damager does not
    // stand in for this one.
    types.Add<PlayerHealth>();
    types.Add<AimController>();
    types.Add<LerpCamera>();
    types.Add<LerpCameraFOV>();
    types.Add<BobCreator>();
    types.Add<AnimationIKOtherBase>();
    types.Add<PistolPreposition>();
    types.Add<UpdateAnimationIK>();
    types.Add<TheAimPoint>();
    types.Add<ModelController>();
    types.Add<ModelController_ZombieMode>();
    types.Add<ModelInfo>();
    types.Add<SkinContainer>();
    types.Add<SkinHelper>();
    types.Add<SyncTransformBase>();
    types.Add<SyncTransformListed>();
    types.Add<SyncTransformList>();
    types.Add<SyncPlayerData>();
    types.Add<SyncAnimationBase>();
    types.Add<SyncItems>();
    types.Add<TrailController>();
    types.Add<TrailPreview>();
    types.Add<DisableByMine>();
    types.Add<SpectratorCamera>();
    types.Add<SpectratorFirstPerson>();
    types.Add<SpectratorThirdPerson>();
    types.Add<SpectratorMouse>();
    types.Add<SpectratorInput>();
    types.Add<KeyButton>();
    types.Add<MoveStick>();
    types.Add<TouchScreenOnly>();
    types.Add<ViewCapture>();
    types.Add<ComponentHelper>();
    types.Add<AI_Main>();
    types.Add<ControllerV2>();
    types.Add<ControllerV3>();
    types.Add<ControllerV4>();
    types.Add<InputHelper>();
    types.Add<InputChanger>();
}

}  // namespace vantrel::player
