/*
 * Keeps one end of a wire between two props, naming the other end by GUID and socket name instead
 * of by pointer. Lookups go through the current Gamemode_Sandbox, and the device is the first
 * Sandbox_Wire found under the prop. Both ends store the link, so Disconnect has to clear two
 * records.
 */
#include "game/sandbox/WireConnection.h"

#include "engine/scene/SceneObject.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/sandbox/devices/Sandbox_Wire.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel {

static PropSynchronizer* FindProp(const std::string& guid, bool onlyMine) {
    Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
    PropSynchronizer* found = nullptr;
    if (mode && !guid.empty()) mode->TryFindProp(guid, found, onlyMine);
    return found;
}

static Sandbox_Wire* WireOf(PropSynchronizer* prop) {
    if (!prop) return nullptr;
    const std::vector<Sandbox_Wire*> wires = prop->Owner().GetComponentsInChildren<Sandbox_Wire>(true);
    return wires.empty() ? nullptr : wires.front();
}

bool WireConnection::Connected() {
    if (!TargetGUID.empty() && !FindProp(TargetGUID, false)) TargetGUID.clear();
    return !TargetGUID.empty();
}

void WireConnection::Disconnect(const std::string& ownGUID) {
    // Only the local player's props are searched, so for another player's partner just this end is
    // cleared.
    PropSynchronizer* partner = FindProp(TargetGUID, true);
    Sandbox_Wire* device = WireOf(partner);
    if (!device) {
        TargetGUID.clear();
        return;
    }
    // The partner's socket is of the opposite kind. For an Output "Out" wired to "In", the loop
    // looks in the partner's InputWires for "In" and clears it only if it still names ownGUID and
    // "Out".
    std::vector<WireConnection>& ends =
        ThisWireType == WireType::Output ? device->InputWires : device->OutputWires;
    for (WireConnection& end : ends) {
        if (end.ThisName != TargetName) continue;
        // A partner socket wired to a third device since then keeps that newer wire.
        if (end.TargetGUID == ownGUID && end.TargetName == ThisName) {
            end.TargetGUID.clear();
            end.TargetName.clear();
            device->RequestUpdateWires();
        }
        break;
    }
    TargetGUID.clear();
    TargetName.clear();
}

void WireConnection::Lookup() {
    // During a load the old prop with this GUID may still live; the newest one is found first, and a
    // cached device that is gone is looked up again.
    if (TargetGUID == cachedGUID && targetWire && cachedTargetProp) return;
    cachedGUID = TargetGUID;
    if (PropSynchronizer* prop = FindProp(TargetGUID, false)) {
        cachedTargetProp = prop;
        if (Sandbox_Wire* wire = WireOf(prop)) targetWire = wire;
    }
}

Sandbox_Wire* WireConnection::TargetWire() {
    Lookup();
    return targetWire.Get();
}

PropSynchronizer* WireConnection::TargetProp() {
    Lookup();
    return cachedTargetProp.Get();
}

bool WireConnection::TryFindTargetProp(PropSynchronizer*& prop) const {
    prop = TargetGUID.empty() ? nullptr : FindProp(TargetGUID, true);
    return prop != nullptr;
}

void WireConnection::Serialize(DataWriter& writer) const {
    // The fields carry no tags, so Deserialize must read them in this same order. The cached
    // references are not sent; a new TargetGUID differs from cachedGUID, which makes the next
    // Lookup search.
    writer.PutString(ThisName);
    writer.PutString(ThisType);
    writer.PutByte(static_cast<uint8_t>(ThisWireType));
    writer.PutString(TargetGUID);
    writer.PutString(TargetName);
    writer.PutString(AllowedTargetType);
}

void WireConnection::Deserialize(DataReader& reader) {
    ThisName = reader.GetString();
    ThisType = reader.GetString();
    ThisWireType = static_cast<WireType>(reader.GetByte());
    TargetGUID = reader.GetString();
    TargetName = reader.GetString();
    AllowedTargetType = reader.GetString();
}

}  // namespace vantrel
