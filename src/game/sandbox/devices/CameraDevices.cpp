/*
 * Sets up the sandbox camera, its monitor and the text monitor over the network and fills their
 * screens. Each Prepare only sends an RPC, and the real work happens in syncPrepare on the
 * receiving copies. From then on a camera renders into its own target. A monitor follows the GUID
 * on its first input wire to a prop, looks for a camera in it and takes over that camera's
 * texture, but only at the moment its wires are refreshed. The text monitor needs no wires and
 * gets its text with the RPC.
 */
#include "game/sandbox/devices/CameraDevices.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WorldText.h"
#include "game/network/VantrelSyncView.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel {

// ---- camera ----------------------------------------------------------------------------------------

void CameraController::Describe(Type<CameraController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("All", &CameraController::All);
    type.Field("RenderCamera", &CameraController::RenderCamera);
    type.Rpc<&CameraController::syncPrepare>("syncPrepare");
}

const TypeInfo& CameraController::thisType() const {
    return TypeRegistry::Of<CameraController>();
}

void CameraController::OnAwake() {
    Sandbox_Wire::OnAwake();
    if (!All) All = Ref<SceneObject>(&Owner());
    if (!RenderCamera) RenderCamera = Ref<Camera>(Owner().GetComponentInChildren<Camera>(true));
    // Switched off until prepared, so an unprepared copy draws nothing onto the screen.
    if (RenderCamera) RenderCamera->SetEnabled(false);
}

// Null until syncPrepare has created the target. A monitor fetches this pointer only in
// SyncRequestUpdateWires, so a camera prepared after that call shows up at the monitor's next wire
// refresh.
std::shared_ptr<Texture> CameraController::RenderTexture() const {
    if (!RenderCamera || !RenderCamera->TargetTexture()) return nullptr;
    return RenderCamera->TargetTexture()->ColorTexture();
}

void CameraController::Prepare(const QMenu_Tool_Camera&) {
    Prepare();
}

void CameraController::Prepare() {
    if (RView) RView->RPC<&CameraController::syncPrepare>(thisType(), RpcTarget::AllBuffered);
}

void CameraController::syncPrepare() {
    // Ownership decides only whether this component is enabled. The render camera below is
    // switched on for every copy, so each peer draws the picture itself.
    SetEnabled(IsMine());
    if (!RenderCamera) return;
    // The target has to be set before the camera is enabled, because without one it would draw
    // onto the screen.
    RenderCamera->SetTargetTexture(300, 256, 16);
    RenderCamera->SetEnabled(true);
}

// ---- camera monitor --------------------------------------------------------------------------------

void CameraMonitorController::Describe(Type<CameraMonitorController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("All", &CameraMonitorController::All);
    type.Field("DisplayRenderer", &CameraMonitorController::DisplayRenderer);
    type.Field("DefaultColor", &CameraMonitorController::DefaultColor);
    type.State("ConnectedBefore", &CameraMonitorController::ConnectedBefore);
    type.State("ShowsPicture", &CameraMonitorController::ShowsPicture);
    type.Rpc<&CameraMonitorController::syncPrepare>("syncPrepare");
}

const TypeInfo& CameraMonitorController::thisType() const {
    return TypeRegistry::Of<CameraMonitorController>();
}

void CameraMonitorController::OnAwake() {
    Sandbox_Wire::OnAwake();
    if (!All) All = Ref<SceneObject>(&Owner());
}

void CameraMonitorController::Prepare(const QMenu_Tool_CameraMonitor&) {
    Prepare();
}

void CameraMonitorController::Prepare() {
    if (RView) RView->RPC<&CameraMonitorController::syncPrepare>(thisType(), RpcTarget::AllBuffered);
}

void CameraMonitorController::syncPrepare() {
    // Nothing is drawn here; the picture comes with SyncRequestUpdateWires.
    SetEnabled(IsMine());
}

PropSynchronizer* CameraMonitorController::TargetProp() {
    if (InputWires.empty()) return nullptr;
    const std::string& guid = InputWires[0].TargetGUID;
    // A cached camera that is gone (a load rebuilt it) is looked up again under the same GUID.
    if (guid != cachedGUID || !cachedTargetProp) {
        cachedGUID = guid;
        PropSynchronizer* found = nullptr;
        Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
        // While nothing is cached, each call tries the lookup again, so a camera that appears
        // later is still found. An empty GUID is not looked up.
        if (!guid.empty() && mode && mode->TryFindProp(guid, found, false)) cachedTargetProp = found;
    }
    return cachedTargetProp.Get();
}

void CameraMonitorController::SyncRequestUpdateWires() {
    if (!DisplayRenderer || InputWires.empty()) return;
    Material& screen = DisplayRenderer->GetMaterial();
    // An unplugged wire clears the picture and brings back the saved colour. ConnectedBefore stays
    // set, so that colour is kept for the next connection.
    if (InputWires[0].TargetGUID.empty()) {
        screen.SetMainTexture(nullptr);
        screen.SetColor(DefaultColor);
        ShowsPicture = false;
        return;
    }
    PropSynchronizer* prop = TargetProp();
    CameraController* camera = prop ? prop->Owner().GetComponentInChildren<CameraController>(true) : nullptr;
    if (!camera) return;  // a prop that films nothing leaves the screen as it was
    // The screen's own colour is saved once, before white replaces it. Without the flag, rewiring
    // from one camera to another would read the white set for the first and store it as the
    // default.
    if (!ConnectedBefore) {
        DefaultColor = screen.GetColor();
        ConnectedBefore = true;
    }
    // The material's colour tints its texture, so white shows the picture unchanged.
    screen.SetColor(Color{1, 1, 1, 1});
    screen.SetMainTexture(camera->RenderTexture());
    ShowsPicture = true;
}

// ---- text monitor ----------------------------------------------------------------------------------

void TextMonitorController::Describe(Type<TextMonitorController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("All", &TextMonitorController::All);
    type.Field("Text", &TextMonitorController::Text);
    type.State("TextData", &TextMonitorController::TextData);
    type.Rpc<&TextMonitorController::syncPrepare>("syncPrepare");
}

const TypeInfo& TextMonitorController::thisType() const {
    return TypeRegistry::Of<TextMonitorController>();
}

void TextMonitorController::OnAwake() {
    Sandbox_Wire::OnAwake();
    if (!All) All = Ref<SceneObject>(&Owner());
}

void TextMonitorController::Prepare(const QMenu_Tool_TextMonitor& page) {
    Prepare(page.TextDataValue);
}

void TextMonitorController::Prepare(const std::string& textData) {
    // TextData is not touched here; the sender's copy also gets its text through syncPrepare.
    if (RView) RView->RPC<&TextMonitorController::syncPrepare>(thisType(), RpcTarget::AllBuffered, textData);
}

void TextMonitorController::syncPrepare(std::string textData) {
    SetEnabled(IsMine());
    TextData = std::move(textData);
    // Reads the field, since the parameter has been moved from.
    if (Text) Text->SetText(TextData);
}

}  // namespace vantrel
