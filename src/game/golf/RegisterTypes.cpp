/*
 * Hands the classes of the golf mode to the type registry it is given and names the values of
 * three enums. Classes go in through Add on that registry, while enum names go through
 * DescribeEnum, which is not handed the registry. Golf_Singleplayer looks page names up at run
 * time, so its enum has to be described before a page is opened. Plain records such as
 * GolfSingleplayerPageContainer and TutorialPacket have no line here; they describe themselves
 * through Members and RecordTraits.
 */
#include "game/golf/RegisterTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Ball_HitController.h"
#include "game/golf/Golf_BaseScript.h"
#include "game/golf/Golf_Camera_Controller.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/golf/Golf_TimeController.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/golf/menu/Golf_Singleplayer.h"
#include "game/golf/menu/Golf_Tutorial.h"
#include "game/golf/ui/GolfLabels.h"
#include "game/golf/ui/Golf_Ball_Info.h"
#include "game/golf/ui/Golf_Ball_PlayerName.h"
#include "game/golf/ui/Golf_Playerlist.h"
#include "game/golf/ui/Golf_UI_RightPlayerInfo.h"
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/golf/ui/Sync_Ball.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"
#include "game/session/SessionRecords.h"

namespace vantrel::golf {

// Add takes the class as a template argument, so a class added here also needs its header among
// the includes; a forward declaration gives the template nothing to work with.
void RegisterTypes(TypeRegistry& types) {
    // Ties three names to their enum values. The enum is the template argument and the registry is
    // not involved, so this table does not depend on which registry was passed in.
    DescribeEnum<SetLayerType>(
        {{"All", SetLayerType::All}, {"Mine", SetLayerType::Mine}, {"NotMine", SetLayerType::NotMine}});
    types.Add<Gamemode_Golf>();
    types.Add<SceneSystemMiniGolf>();
    types.Add<Golf_EmptyScene>();
    types.Add<Golf_Main_Controller>();
    types.Add<PlayerOnServer_Golf>();
    types.Add<Golf_Hole_Controller>();
    types.Add<Golf_HoleTransformer>();
    types.Add<Golf_HoleFlag>();
    types.Add<Golf_Hole_SoundController>();
    types.Add<Golf_BaseScript>();
    types.Add<Golf_TransportablePlane>();
    types.Add<Golf_Jumper>();
    types.Add<Golf_Ball_Controller>();
    types.Add<Golf_Ball_HitController>();
    types.Add<Golf_ColliderMaterial>();
    types.Add<Golf_CourseCollider>();
    types.Add<RotateToForceDirection>();
    types.Add<Golf_SpawnPoint>();
    types.Add<Golf_Ball_Direction>();
    types.Add<Golf_Camera_Controller>();
    types.Add<Golf_CameraAnimator>();
    types.Add<Golf_Spectrator_Controller>();
    types.Add<Golf_TimeController>();
    types.Add<Golf_UI_Victory>();
    // From here down to Golf_UI_RandomScaler come the displays of GolfLabels.cpp; a display added
    // there needs its own line in this run.
    types.Add<Golf_UI_ShowHole>();
    types.Add<Golf_UI_ShowPAR>();
    types.Add<Golf_UI_ShowStroke>();
    types.Add<Golf_UI_GlobalHoleInfo>();
    types.Add<Golf_UI_Power>();
    types.Add<Golf_OutOfBound>();
    types.Add<Golf_SetActiveByInHole>();
    types.Add<Golf_UI_RandomColor>();
    types.Add<Golf_UI_RandomRotation>();
    types.Add<Golf_UI_RandomScaler>();
    types.Add<Golf_PlayerlistBase>();
    types.Add<Golf_Playerlist>();
    types.Add<Golf_PlayerlistHoleHelper>();
    types.Add<Golf_PlayerlistTotalHelper>();
    types.Add<Golf_UI_RightPlayerInfo_Pool>();
    types.Add<Golf_UI_RightPlayerInfo>();
    types.Add<Golf_Ball_Info>();
    types.Add<Golf_Ball_PlayerName>();
    types.Add<Sync_Attach>();
    types.Add<Sync_Ball>();
    types.Add<Golf_Ball_Color>();
    types.Add<Sync_Hat>();
    types.Add<Sync_Trail>();
    types.Add<ColorTrailLikeBall>();
    // Menu pages; the platform names are also given by the world folder, with the same values.
    DescribeEnum<GamePlatform>({{"Android", GamePlatform::Android}});
    // OpenPage compares its argument with the names given by this call, "Select" and "Newgame".
    // With neither name in the table, even the first opening at wake would end in the error log
    // with no page shown.
    Golf_Singleplayer::DescribeEnums();
    types.Add<Golf_Singleplayer>();
    types.Add<Golf_MenuNewField>();
    types.Add<Golf_MenuContinue>();
    types.Add<Golf_Tutorial>();
}

}  // namespace vantrel::golf
