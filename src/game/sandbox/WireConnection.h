#pragma once
// One socket end of a sandbox wire, as devices hold it and as it travels between peers.
#include <cstdint>
#include <string>

#include "engine/scene/Object.h"

namespace vantrel {

class DataWriter;
class DataReader;
class PropSynchronizer;
class Sandbox_Wire;

enum class WireType : uint8_t { Input = 0, Output = 1 };

/// A device's socket: its own name and signal type, and the prop and socket at the other end.
class WireConnection {
public:
    std::string ThisName;
    std::string ThisType;
    WireType ThisWireType = WireType::Input;
    std::string TargetGUID;  ///< the other prop's `UniqueGUID`; empty while not connected
    std::string TargetName;
    std::string AllowedTargetType;

    /// Whether the other end names a live prop; a GUID that names none is cleared on the way.
    bool Connected();
    /// Breaks the wire: the partner's end too when the partner is one of the local player's props
    /// and its end still names this prop and socket.
    void Disconnect(const std::string& ownGUID);
    /// The wired device at the other end, looked up again whenever the GUID changed or the cached
    /// device is gone; none when nothing was ever found.
    Sandbox_Wire* TargetWire();
    PropSynchronizer* TargetProp();
    /// The prop at the other end among the local player's own props.
    bool TryFindTargetProp(PropSynchronizer*& prop) const;

    /// The six wired fields, each text as an int32 byte count and its UTF-8 bytes.
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);

private:
    void Lookup();
    std::string cachedGUID;
    Ref<Sandbox_Wire> targetWire;
    Ref<PropSynchronizer> cachedTargetProp;
};

}  // namespace vantrel
