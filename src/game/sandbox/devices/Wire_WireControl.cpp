/*
 * Links the sockets of two devices through a menu in two picks. A row's click passes its index to
 * its page, the page adds its direction, and `Wire_WireControl` resolves both against the device
 * in edit. The first pick is remembered as the catch; the second writes the link into both sockets
 * and has both devices send their wiring. Each page keeps a pool of rows, redrawn when a device is
 * put in edit, and the rows recolour themselves on update.
 */
#include "game/sandbox/devices/Wire_WireControl.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/hud/CurrentMenu.h"
#include "game/sandbox/devices/Sandbox_Wire.h"

namespace vantrel {

static void CloseMenu() {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenGame();
}

static std::vector<WireConnection>& SocketsOf(Sandbox_Wire& device, WireType direction) {
    return direction == WireType::Input ? device.InputWires : device.OutputWires;
}

// Turns a stored index into a socket, with null for no device, a negative index or one past the
// end. With two inputs, index 1 gives the second and index 2 gives null.
static WireConnection* SocketAt(Sandbox_Wire* device, WireType direction, int32_t id) {
    if (!device || id < 0) return nullptr;
    std::vector<WireConnection>& list = SocketsOf(*device, direction);
    return static_cast<std::size_t>(id) < list.size() ? &list[id] : nullptr;
}

// ---- Wire_WireControl ------------------------------------------------------------------------------

void Wire_WireControl::Describe(Type<Wire_WireControl>& type) {
    type.Field("WireControlLists", &Wire_WireControl::WireControlLists);
    type.State("CatchedWireMode", &Wire_WireControl::CatchedWireMode);
    type.State("CatchedWireObject", &Wire_WireControl::CatchedWireObject);
    type.State("CatchedWireID", &Wire_WireControl::CatchedWireID);
}

void Wire_WireControl::SetCurrentWireInEdit(Sandbox_Wire* wire) {
    // Store the device before redrawing, since the pages read it back through `CurrentWireInEdit`.
    // With null they return early and leave their rows as they were.
    currentWire = wire;
    for (const Ref<Wire_WireControl_List>& list : WireControlLists)
        if (list) list->ReDraw();
}

// `CatchedWireObject` alone marks a catch, because the default mode and index 0 could name a real
// socket.
WireConnection* Wire_WireControl::CatchedWireConnection() const {
    return SocketAt(CatchedWireObject.Get(), CatchedWireMode, CatchedWireID);
}

void Wire_WireControl::Select(WireType page, int32_t id) {
    Sandbox_Wire* device = currentWire.Get();
    WireConnection* socket = SocketAt(device, page, id);
    if (!socket) return;
    WireConnection* caught = CatchedWireConnection();
    // First pick: the catch is stored as device, direction and index, not as a pointer, so the
    // socket is looked up afresh if the lists are replaced before the second pick.
    if (!caught) {
        CatchedWireObject = device;
        CatchedWireMode = page;
        CatchedWireID = id;
        CloseMenu();
        return;
    }
    Sandbox_Wire* source = CatchedWireObject.Get();
    const bool opposite = CatchedWireMode != page;
    // An input accepts the output's signal type, whichever end was caught first.
    const bool typesMatch = page == WireType::Input ? socket->AllowedTargetType == caught->ThisType
                                                    : caught->AllowedTargetType == socket->ThisType;
    if (opposite && typesMatch) {
        // Each end records the other. If output Out on device A was caught and input In on B is
        // picked, In targets A's GUID and Out, while Out targets B's GUID and In.
        socket->TargetGUID = source->GUID();
        socket->TargetName = caught->ThisName;
        caught->TargetGUID = device->GUID();
        caught->TargetName = socket->ThisName;
        // Sockets on both ends changed, so both devices must send; the call does nothing for a
        // device this peer does not own.
        device->RequestUpdateWires();
        source->RequestUpdateWires();
    }
    // The catch is dropped even when the two ends did not fit, so the next pick starts a new one.
    CatchedWireObject = nullptr;
    SetCurrentWireInEdit(nullptr);
    CloseMenu();
}

void Wire_WireControl::Break(WireType page, int32_t id) {
    Sandbox_Wire* device = currentWire.Get();
    // A socket found here implies a device, so `device` needs no null test inside the block.
    if (WireConnection* socket = SocketAt(device, page, id)) {
        socket->Disconnect(device->GUID());
        device->RequestUpdateWires();
    }
    CloseMenu();
}

// ---- Wire_WireControl_List -------------------------------------------------------------------------

void Wire_WireControl_List::Describe(Type<Wire_WireControl_List>& type) {
    type.Field("WireControl", &Wire_WireControl_List::WireControl);
    type.Field("ThisPageType", &Wire_WireControl_List::ThisPageType);
    type.Field("Parrent", &Wire_WireControl_List::Parrent);
    type.Field("Helper", &Wire_WireControl_List::Helper);
    type.State("Pool", &Wire_WireControl_List::Pool);
}

void Wire_WireControl_List::OnAwake() {
    // With no device in edit the length is 0 and no rows are made yet; `ReDraw` adds them once
    // there is a device.
    PrepareObject(Length());
    ReDraw();
}

Sandbox_Wire* Wire_WireControl_List::CurrentWire() const {
    return WireControl ? WireControl->CurrentWireInEdit() : nullptr;
}

std::vector<WireConnection>* Wire_WireControl_List::MyWires() const {
    Sandbox_Wire* device = CurrentWire();
    return device ? &SocketsOf(*device, ThisPageType) : nullptr;
}

int32_t Wire_WireControl_List::Length() const {
    std::vector<WireConnection>* wires = MyWires();
    return wires ? static_cast<int32_t>(wires->size()) : 0;
}

// Adds `howMuch` rows to the pool rather than bringing it to that size, so `ReDraw` passes the
// shortfall. Copies start hidden, and only those with a helper join the pool.
void Wire_WireControl_List::PrepareObject(int32_t howMuch) {
    if (!Helper || !Parrent) return;
    SceneObject& original = Helper->All ? *Helper->All : Helper->Owner();
    for (int32_t i = 0; i < howMuch; ++i) {
        SceneObject& copy = Runtime::Get().Instantiate(original, Parrent.Get());
        Transform& t = copy.GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(Quaternion::Identity());
        t.SetLocalScale({1, 1, 1});
        t.SetAsLastSibling();
        copy.SetActive(false);
        if (auto* row = copy.GetComponentInChildren<Wire_WireControl_List_Helper>(true)) {
            row->Main = this;
            Pool.emplace_back(row);
        }
    }
}

void Wire_WireControl_List::ReDraw() {
    std::vector<WireConnection>* wires = MyWires();
    if (!wires) return;
    const int32_t length = static_cast<int32_t>(wires->size());
    // Spare rows are kept for reuse. With 3 rows and 5 sockets, 2 more are made; for a later
    // device with 2 sockets, rows 2 to 4 are hidden.
    if (static_cast<int32_t>(Pool.size()) < length) PrepareObject(length - static_cast<int32_t>(Pool.size()));
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        Wire_WireControl_List_Helper* row = Pool[i].Get();
        if (!row) continue;
        if (static_cast<int32_t>(i) < length)
            row->Prepare(true, (*wires)[i], static_cast<int32_t>(i));
        else
            row->Prepare(false);
    }
}

void Wire_WireControl_List::Select(int32_t ID) {
    if (WireControl) WireControl->Select(ThisPageType, ID);
}

void Wire_WireControl_List::Break(int32_t ID) {
    if (WireControl) WireControl->Break(ThisPageType, ID);
}

// ---- Wire_WireControl_List_Helper ------------------------------------------------------------------

void Wire_WireControl_List_Helper::Describe(Type<Wire_WireControl_List_Helper>& type) {
    type.Field("Main", &Wire_WireControl_List_Helper::Main);
    type.Field("All", &Wire_WireControl_List_Helper::All);
    type.Field("BrokeWireButton", &Wire_WireControl_List_Helper::BrokeWireButton);
    type.Field("Backgruound", &Wire_WireControl_List_Helper::Backgruound);
    type.Field("Outline", &Wire_WireControl_List_Helper::Outline);
    type.Field("Name", &Wire_WireControl_List_Helper::Name);
    type.Field("Connected", &Wire_WireControl_List_Helper::Connected);
    type.Field("Normal", &Wire_WireControl_List_Helper::Normal);
    type.Field("Connected_Color", &Wire_WireControl_List_Helper::Connected_Color);
    type.Field("Normal_Color", &Wire_WireControl_List_Helper::Normal_Color);
    type.State("MyID", &Wire_WireControl_List_Helper::MyID);
    type.Action("Select", &Wire_WireControl_List_Helper::Select);
    type.Action("BreakConnect", &Wire_WireControl_List_Helper::BreakConnect);
}

void Wire_WireControl_List_Helper::Prepare(bool enabled) {
    SceneObject& root = All ? *All : Owner();
    if (root.ActiveSelf() != enabled) root.SetActive(enabled);
}

// The break button is set only on a redraw, while `OnUpdate` keeps the colours current.
void Wire_WireControl_List_Helper::Prepare(bool enabled, WireConnection& Wire, int32_t ID) {
    Prepare(enabled);
    MyID = ID;
    if (Name) Name->SetText(Wire.ThisName);
    if (BrokeWireButton) BrokeWireButton->SetActive(Wire.Connected());
}

// Looks the socket up on each call, because the list can be replaced, or the device in edit
// changed, while the row still holds an old index.
WireConnection* Wire_WireControl_List_Helper::ThisWire() const {
    std::vector<WireConnection>* wires = Main ? Main->MyWires() : nullptr;
    if (!wires || MyID < 0 || static_cast<std::size_t>(MyID) >= wires->size()) return nullptr;
    return &(*wires)[MyID];
}

void Wire_WireControl_List_Helper::Select() {
    if (Main) Main->Select(MyID);
}

void Wire_WireControl_List_Helper::BreakConnect() {
    if (Main) Main->Break(MyID);
}

// `Connected` and `Normal` colour the background, the `_Color` pair the outline. A row with no
// socket takes the normal colours, and a colour is written only when it differs.
void Wire_WireControl_List_Helper::OnUpdate() {
    WireConnection* wire = ThisWire();
    const bool connected = wire && wire->Connected();
    const Color background = connected ? Connected : Normal;
    const Color outline = connected ? Connected_Color : Normal_Color;
    if (Backgruound && !(Backgruound->GetColor() == background)) Backgruound->SetColor(background);
    if (Outline && !(Outline->GetColor() == outline)) Outline->SetColor(outline);
}

}  // namespace vantrel
