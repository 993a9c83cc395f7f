#pragma once
// The wired-device base of the sandbox: fixed input and output sockets, their wiring sent to the other
// peers, and the red lines that show the owner's wires while the wire tool is held.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/sandbox/WireConnection.h"

namespace vantrel {

class LineRenderer;
class PropSynchronizer;
class Transform;
class VantrelSyncView;

/// The scene's switch for drawing wires; the wire tool holds it on.
class Sandbox_WireController : public Component {
public:
    static void Describe(Type<Sandbox_WireController>& type);
    static inline Ref<Sandbox_WireController> instance;
    bool showWires = false;
    static bool ShowWires();
    static void SetShowWires(bool show);

private:
    void OnAwake() override;
};

/// A device with sockets; signals arrive through `SetUpdate` on the sender's peer.
class Sandbox_Wire : public Component {
public:
    static void Describe(Type<Sandbox_Wire>& type);
    /// The class its remote calls name; each device has its own.
    virtual const TypeInfo& thisType() const;

    Ref<PropSynchronizer> Synchronizer;
    Ref<Transform> tr;
    Ref<VantrelSyncView> RView;
    std::vector<WireConnection> InputWires;
    std::vector<WireConnection> OutputWires;

    VantrelSyncView* View() const;
    bool IsMine() const;
    /// The device's prop GUID, empty before it has one.
    std::string GUID() const;

    bool TryFindInputWire(const std::string& Name, WireConnection*& Wire);
    bool TryFindOutputWire(const std::string& Name, WireConnection*& Wire);
    int FindInputWireID(const std::string& Name) const;
    int FindOutputWireID(const std::string& Name) const;
    bool InputWireConnected(const std::string& Name);
    bool OutputWireConnected(const std::string& Name);

    /// The owner sends both socket lists to the others, buffered, and asks every copy to refresh.
    void RequestUpdateWires();
    /// A signal arriving at the input socket named Token; the base ignores it.
    virtual void SetUpdate(const std::string& Token, float Signal);
    /// Receiver run on every copy after a wiring change.
    virtual void SyncRequestUpdateWires() {}
    void UpdateWiresToAll(std::vector<WireConnection> inputWires, std::vector<WireConnection> outputWires);

    /// Sends 1 through output socket `index` to the device at its other end, when connected.
    void SignalOutput(std::size_t index);
    /// The points of this device's wire drawing: its own position once per input socket, each
    /// followed by the pivot of an own connected source.
    std::vector<Vector3> WirePoints();
    /// Signals into the thruster and the dynamite count only when close to 1.
    static bool IsOne(float signal);

protected:
    void OnAwake() override;
    void OnStart() override;
    Routine DrawWires();
    Ref<LineRenderer> myLine;
};

}  // namespace vantrel
