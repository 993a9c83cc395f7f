/*
 * Gives the sandbox classes and enums their entries in the type system, in one function that runs
 * straight through and keeps no state. Classes go into the registry passed in, enums through
 * DescribeEnum, which does not take that registry. Each class is named as a template argument, so
 * a new one needs both its header above and its own Add line. The enums stand near the classes
 * they go with, so the list reads as groups: props and menus, tools, then wired devices.
 */
#include "game/sandbox/RegisterTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/sandbox/Sandbox_GravityController.h"
#include "game/sandbox/devices/BalloonController.h"
#include "game/sandbox/devices/CameraDevices.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/devices/Sandbox_Wire.h"
#include "game/sandbox/devices/Wire_WireControl.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/menu/QMenu_Main.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/sandbox/menu/QMenu_PropsPage.h"
#include "game/sandbox/menu/QMenu_ToolPages.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/sandbox/props/Sandbox_PropInfo.h"
#include "game/sandbox/save/QMenu_SaveLoad.h"
#include "game/sandbox/save/Sandbox_SaveLoad.h"
#include "game/sandbox/tools/DeviceTools.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/sandbox/tools/SandboxTools.h"
#include "game/sandbox/tools/WeaponGravity_Gun.h"
#include "game/sandbox/tools/WeaponGravity_Gun_RotationPad.h"

namespace vantrel::sandbox {

void RegisterTypes(TypeRegistry& types) {
    // The strings are written by hand beside the enumerators. Renaming an enumerator breaks the
    // build here, but renaming its string does not, and an enumerator left out of its table gives
    // no error at this place. MapWalkMode is described ahead of Sandbox_GravityController, which
    // has a field of that type.
    DescribeEnum<MapWalkMode>({{"Walk", MapWalkMode::Walk}, {"Fly", MapWalkMode::Fly}});
    DescribeEnum<PropType>({{"Prop", PropType::Prop}, {"Vehicle", PropType::Vehicle}});
    // The strings repeat the enumerators' spelling exactly, "TakedByMine" included, so text that
    // names a state has to be spelled the same way.
    DescribeEnum<PropTakeState>({{"Free", PropTakeState::Free},
                                 {"TakedByMine", PropTakeState::TakedByMine},
                                 {"TakedByOther", PropTakeState::TakedByOther}});
    // None has an entry like the real pages, so having no page is also a value with a name.
    DescribeEnum<QMenu_Page>({{"Props", QMenu_Page::Props},
                              {"Tools", QMenu_Page::Tools},
                              {"SaveLoad", QMenu_Page::SaveLoad},
                              {"Particle", QMenu_Page::Particle},
                              {"None", QMenu_Page::None}});
    // This class is declared in the enclosing vantrel namespace; lookup from vantrel::sandbox
    // finds it there without a qualifier, as it does MapWalkMode and WireType.
    types.Add<Sandbox_GravityController>();
    types.Add<PropPart>();
    types.Add<PropSynchronizer>();
    types.Add<Gamemode_Sandbox>();
    types.Add<PlayerOnServer_Sandbox>();
    types.Add<TimeUpdater_Sandbox>();
    types.Add<Sandbox_Message>();
    types.Add<Sandbox_PrograssSystem>();
    types.Add<Sandbox_ServerCommands>();
    types.Add<PlayerEvent_OnPlayer>();
    types.Add<PlayerEvent_HoldButton>();
    types.Add<Sandbox_PropInfo>();
    types.Add<QMenu_Base>();
    types.Add<QMenu_Prop>();
    types.Add<QMenu_PropDB>();
    types.Add<QMenu_PropsDB>();
    types.Add<QMenu_PropsDB_Help>();
    types.Add<Sandbox_PropsDB>();
    types.Add<Sandbox_Material>();
    types.Add<Sandbox_MaterialDB>();
    types.Add<QMenu_Main>();
    types.Add<QMenu_MainPage_Helper>();
    types.Add<QMenu_PropsPage>();
    types.Add<QMenu_SpawnList_PropList>();
    types.Add<QMenu_SpawnList_PropList_Helper>();
    types.Add<Sandbox_SaveLoad>();
    types.Add<QMenu_SaveLoad_Save>();
    types.Add<QMenu_SaveLoad_LoadHelper>();
    types.Add<QMenu_SaveLoad_Load>();
    types.Add<QMenu_SaveLoadPage>();
    DescribeEnum<WeldState>({{"Ready", WeldState::Ready}, {"Catched", WeldState::Catched}});
    types.Add<InventorySandbox>();
    types.Add<QMenu_ToolsPage>();
    types.Add<QMenu_ToolList_Helper>();
    types.Add<QMenu_ToolHandOver>();
    types.Add<QMenu_Tool_Color>();
    types.Add<QMenu_Tool_Material>();
    types.Add<QMenu_Tool_PhysicalMaterial>();
    types.Add<QMenu_Tool_Scale>();
    types.Add<QMenu_Tool_Weight>();
    types.Add<QMenu_Tool_Remover>();
    types.Add<QMenu_Tool_Weld>();
    types.Add<QMenu_Tool_Unweld>();
    types.Add<QMenu_Tool_Gravitygun>();
    types.Add<SandboxToolBase>();
    types.Add<WeaponColor_Tool>();
    types.Add<WeaponMaterial_Tool>();
    types.Add<WeaponPhysicalMaterial_Tool>();
    types.Add<WeaponScale_Tool>();
    types.Add<WeaponWeight_Tool>();
    types.Add<WeaponRemover_Tool>();
    types.Add<WeaponUnweld_Tool>();
    types.Add<WeaponWeld_Tool>();
    // This table comes just ahead of the gravity gun's classes; keep a new state's pair here next
    // to them.
    DescribeEnum<GravityGun_State>({{"Free", GravityGun_State::Free}, {"Locked", GravityGun_State::Locked}});
    types.Add<WeaponGravity_Gun>();
    types.Add<WeaponGravity_Gun_RotationPad>();
    types.Add<WeaponIcon_Colorizer>();
    // These names do not affect the network form: WireConnection sends a WireType as one byte
    // holding its number, 0 for Input and 1 for Output. Changing a string here leaves those bytes
    // alone, while renumbering the enumerators changes them.
    DescribeEnum<WireType>({{"Input", WireType::Input}, {"Output", WireType::Output}});
    DescribeEnum<Wire_ButtonType>(
        {{"Click", Wire_ButtonType::Click}, {"Sticking", Wire_ButtonType::Sticking}});
    DescribeEnum<Wire_ButtonState>(
        {{"None", Wire_ButtonState::None}, {"Pressed", Wire_ButtonState::Pressed}});
    // WireConnection, the socket type these devices hold, has no entry: it is a plain class
    // without a Describe and travels through its own Serialize and Deserialize.
    types.Add<Sandbox_WireController>();
    types.Add<Sandbox_Wire>();
    types.Add<ButtonController>();
    types.Add<ToButtonController>();
    types.Add<TriggerController>();
    types.Add<TrusterController>();
    types.Add<DynamiteController>();
    types.Add<Wire_WireControl>();
    types.Add<Wire_WireControl_List>();
    types.Add<Wire_WireControl_List_Helper>();
    types.Add<QMenu_Tool_Button>();
    types.Add<QMenu_Tool_Trigger>();
    types.Add<QMenu_Tool_Truster>();
    types.Add<QMenu_Tool_Dynamite>();
    types.Add<QMenu_Tool_Wire>();
    types.Add<SpawnAtHitTool>();
    types.Add<WeaponButton_Tool>();
    types.Add<WeaponTruster_Tool>();
    types.Add<WeaponDynamite_Tool>();
    types.Add<SpawnAheadTool>();
    types.Add<WeaponTrigger_Tool>();
    types.Add<WeaponWire_Tool>();
    types.Add<BalloonController>();
    types.Add<DrawBalloonRope>();
    types.Add<QMenu_Tool_Balloons>();
    types.Add<WeaponBalloons_Tool>();
    types.Add<CameraController>();
    types.Add<CameraMonitorController>();
    types.Add<TextMonitorController>();
    types.Add<QMenu_Tool_CameraBase>();
    types.Add<QMenu_Tool_Camera>();
    types.Add<QMenu_Tool_CameraMonitor>();
    types.Add<QMenu_Tool_TextMonitor>();
    types.Add<WeaponCamera_Tool>();
    types.Add<WeaponCameraMonitor_Tool>();
    types.Add<WeaponTextMonitor_Tool>();
}

}  // namespace vantrel::sandbox
