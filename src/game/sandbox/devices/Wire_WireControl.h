#pragma once
// The wire menu: the input and output sockets of one own device. A player catches a socket on one
// device, fires the wire tool at another and picks a socket of the other direction there to link them.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/sandbox/WireConnection.h"

namespace vantrel {

class Label;
class Panel;
class Sandbox_Wire;
class Wire_WireControl_List;
class Wire_WireControl_List_Helper;

/// The editing state the wire tool and both pages share; the catch survives a closed menu.
class Wire_WireControl : public Component {
public:
    static void Describe(Type<Wire_WireControl>& type);
    std::vector<Ref<Wire_WireControl_List>> WireControlLists;
    WireType CatchedWireMode = WireType::Input;
    Ref<Sandbox_Wire> CatchedWireObject;
    int32_t CatchedWireID = 0;

    Sandbox_Wire* CurrentWireInEdit() const { return currentWire.Get(); }
    /// Stores the device and redraws every page.
    void SetCurrentWireInEdit(Sandbox_Wire* wire);
    /// The caught socket, none when nothing is caught.
    WireConnection* CatchedWireConnection() const;

    /// Picks socket `id` of the page's direction on the device in edit: catches it, or links it to
    /// the caught one when the directions differ and the types match. Closes the menu either way.
    void Select(WireType page, int32_t id);
    /// Breaks the wire of that socket and closes the menu.
    void Break(WireType page, int32_t id);

private:
    Ref<Sandbox_Wire> currentWire;
};

/// One page: the rows of the device's inputs or outputs.
class Wire_WireControl_List : public Component {
public:
    static void Describe(Type<Wire_WireControl_List>& type);
    Ref<Wire_WireControl> WireControl;
    WireType ThisPageType = WireType::Input;
    Ref<Transform> Parrent;
    Ref<Wire_WireControl_List_Helper> Helper;
    std::vector<Ref<Wire_WireControl_List_Helper>> Pool;

    Sandbox_Wire* CurrentWire() const;
    /// The device's sockets of this page's direction; none without a device.
    std::vector<WireConnection>* MyWires() const;
    int32_t Length() const;
    void ReDraw();
    void PrepareObject(int32_t howMuch);
    void Select(int32_t ID);
    void Break(int32_t ID);

private:
    void OnAwake() override;
};

/// One socket row: its name, its state and a break button while it is wired.
class Wire_WireControl_List_Helper : public Component {
public:
    static void Describe(Type<Wire_WireControl_List_Helper>& type);
    Ref<Wire_WireControl_List> Main;
    Ref<SceneObject> All;
    Ref<SceneObject> BrokeWireButton;
    Ref<Panel> Backgruound;
    Ref<Panel> Outline;
    Ref<Label> Name;
    Color Connected{0.16f, 0.36f, 0.3f, 1};
    Color Normal{0.15f, 0.17f, 0.22f, 1};
    Color Connected_Color{0.18f, 0.72f, 0.66f, 1};
    Color Normal_Color{0.35f, 0.38f, 0.45f, 1};
    int32_t MyID = 0;

    void Prepare(bool enabled);
    void Prepare(bool enabled, WireConnection& Wire, int32_t ID);
    void Select();
    void BreakConnect();

private:
    void OnUpdate() override;
    WireConnection* ThisWire() const;
};

}  // namespace vantrel
