/*
 * Keeps the input and output sockets of a sandbox device, shares their wiring between peers and
 * draws the wires. On awake a device finds its references; on start the owning copy begins a
 * routine that draws once a second while the controller's switch is on. A wiring edit changes the
 * socket lists in place and then calls `RequestUpdateWires` to pass them on. Signals take a
 * separate path: `SignalOutput` follows one output socket to its target and calls `SetUpdate`
 * there directly.
 */
#include "game/sandbox/devices/Sandbox_Wire.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/RecordTraits.h"
#include "game/network/VantrelSyncView.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel {

// The list sits in a function so that the function's address can be a template argument below; it
// is built once, on the first call.
static const std::vector<RecordMember<WireConnection>>& WireConnectionMembers() {
    static const std::vector<RecordMember<WireConnection>> members = {
        Member("ThisName", &WireConnection::ThisName),
        Member("ThisType", &WireConnection::ThisType),
        Member("ThisWireType", &WireConnection::ThisWireType),
        Member("TargetGUID", &WireConnection::TargetGUID),
        Member("TargetName", &WireConnection::TargetName),
        Member("AllowedTargetType", &WireConnection::AllowedTargetType),
    };
    return members;
}
template <>
struct FieldTraits<WireConnection> : MemberListTraits<WireConnection, &WireConnectionMembers> {};

// ---- Sandbox_WireController ------------------------------------------------------------------------

void Sandbox_WireController::Describe(Type<Sandbox_WireController>& type) {
    type.State("showWires", &Sandbox_WireController::showWires);
}

void Sandbox_WireController::OnAwake() {
    instance = this;
}

// Without a controller in the scene wires count as hidden, and `SetShowWires` drops its request.
bool Sandbox_WireController::ShowWires() {
    Sandbox_WireController* c = instance.Get();
    return c && c->showWires;
}

void Sandbox_WireController::SetShowWires(bool show) {
    if (Sandbox_WireController* c = instance.Get()) c->showWires = show;
}

// ---- Sandbox_Wire ----------------------------------------------------------------------------------

void Sandbox_Wire::Describe(Type<Sandbox_Wire>& type) {
    type.Field("Synchronizer", &Sandbox_Wire::Synchronizer);
    type.Field("tr", &Sandbox_Wire::tr);
    type.Field("RView", &Sandbox_Wire::RView);
    type.Field("InputWires", &Sandbox_Wire::InputWires);
    type.Field("OutputWires", &Sandbox_Wire::OutputWires);
    type.Rpc<&Sandbox_Wire::UpdateWiresToAll>("UpdateWiresToAll");
    type.Rpc<&Sandbox_Wire::SyncRequestUpdateWires>("SyncRequestUpdateWires");
}

const TypeInfo& Sandbox_Wire::thisType() const {
    return TypeRegistry::Of<Sandbox_Wire>();
}

void Sandbox_Wire::OnAwake() {
    // References that are already set are kept; only empty ones are looked up. `Synchronizer` and
    // `RView` can stay empty when no parent has the component, so `GUID` and `IsMine` test them
    // first.
    if (!Synchronizer) Synchronizer = Ref<PropSynchronizer>(Owner().GetComponentInParent<PropSynchronizer>());
    if (!tr) tr = Ref<Transform>(&Owner().GetTransform());
    if (!RView) RView = Ref<VantrelSyncView>(Owner().GetComponentInParent<VantrelSyncView>());
    // The template's sockets know their own direction, whatever the content left unsaid.
    for (WireConnection& w : InputWires) w.ThisWireType = WireType::Input;
    for (WireConnection& w : OutputWires) w.ThisWireType = WireType::Output;
}

void Sandbox_Wire::OnStart() {
    if (IsMine()) StartRoutine(&Sandbox_Wire::DrawWires);
}

VantrelSyncView* Sandbox_Wire::View() const {
    return RView.Get();
}

bool Sandbox_Wire::IsMine() const {
    return RView && RView->IsMine();
}

std::string Sandbox_Wire::GUID() const {
    return Synchronizer ? Synchronizer->UniqueGUID : std::string();
}

// Returns the first match when names repeat. The pointer leads into the vector, so do not keep it:
// `UpdateWiresToAll` replaces the whole list and would leave it dangling.
static WireConnection* FindByName(std::vector<WireConnection>& list, const std::string& name) {
    for (WireConnection& w : list)
        if (w.ThisName == name) return &w;
    return nullptr;
}

// Gives -1 for an unknown name. Passed on to `SignalOutput`, -1 becomes a huge `std::size_t` and
// is stopped by the range check there.
static int IdByName(const std::vector<WireConnection>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].ThisName == name) return static_cast<int>(i);
    return -1;
}

bool Sandbox_Wire::TryFindInputWire(const std::string& Name, WireConnection*& Wire) {
    Wire = FindByName(InputWires, Name);
    return Wire != nullptr;
}
bool Sandbox_Wire::TryFindOutputWire(const std::string& Name, WireConnection*& Wire) {
    Wire = FindByName(OutputWires, Name);
    return Wire != nullptr;
}
int Sandbox_Wire::FindInputWireID(const std::string& Name) const {
    return IdByName(InputWires, Name);
}
int Sandbox_Wire::FindOutputWireID(const std::string& Name) const {
    return IdByName(OutputWires, Name);
}
bool Sandbox_Wire::InputWireConnected(const std::string& Name) {
    WireConnection* w = FindByName(InputWires, Name);
    return w && w->Connected();
}
bool Sandbox_Wire::OutputWireConnected(const std::string& Name) {
    WireConnection* w = FindByName(OutputWires, Name);
    return w && w->Connected();
}

void Sandbox_Wire::RequestUpdateWires() {
    if (!IsMine()) return;
    // The owner already holds the new lists, so only the others need them. They go out before the
    // refresh call so that a copy refreshes with the new wiring, not the old.
    RView->RPC<&Sandbox_Wire::UpdateWiresToAll>(thisType(), RpcTarget::OtherBuffered, InputWires,
                                                OutputWires);
    RView->RPC<&Sandbox_Wire::SyncRequestUpdateWires>(thisType(), RpcTarget::AllBuffered);
}

void Sandbox_Wire::SetUpdate(const std::string&, float) {}

void Sandbox_Wire::UpdateWiresToAll(std::vector<WireConnection> inputWires,
                                    std::vector<WireConnection> outputWires) {
    InputWires = std::move(inputWires);
    OutputWires = std::move(outputWires);
}

void Sandbox_Wire::SignalOutput(std::size_t index) {
    if (index >= OutputWires.size()) return;
    WireConnection& socket = OutputWires[index];
    if (!socket.Connected()) return;
    if (Sandbox_Wire* target = socket.TargetWire()) target->SetUpdate(socket.TargetName, 1);
}

// The tolerance grows with the signal but is at least 0.000001. A signal of 0.9999995 counts as
// one, while 0.99999 is off by 0.00001 and does not.
bool Sandbox_Wire::IsOne(float signal) {
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(signal), 1.f), std::numeric_limits<float>::min() * 8);
    return std::fabs(signal - 1.f) < tolerance;
}

// One line strip has to reach several sources, so it returns to the device before each of them.
// With two inputs, the first wired to a prop at S and the second free, the points are own, S, own.
std::vector<Vector3> Sandbox_Wire::WirePoints() {
    std::vector<Vector3> points;
    const Vector3 own = tr ? tr->Position() : GetTransform().Position();
    for (WireConnection& socket : InputWires) {
        points.push_back(own);
        PropSynchronizer* source = nullptr;
        if (socket.Connected() && socket.TryFindTargetProp(source))
            points.push_back(source->Pivot().Position());
    }
    return points;
}

Routine Sandbox_Wire::DrawWires() {
    while (true) {
        if (Sandbox_WireController::ShowWires()) {
            std::vector<Vector3> points = WirePoints();
            if (points.size() >= 2) {
                SceneObject& object = SceneObject::Create("Wire");
                LineRenderer& line = object.AddComponent<LineRenderer>();
                line.GetMaterial().SetColor(Color{1, 0, 0, 1});
                line.SetWidth(10, true);
                line.SetPositions(std::move(points));
                // The line outlives the one-second wait by 0.1 seconds, so the next one can appear
                // before it goes and the wire does not blink.
                line.SetLifetime(1.1f);
                myLine = &line;
            }
        }
        co_await Seconds(1);
    }
}

}  // namespace vantrel
