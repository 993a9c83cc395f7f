#pragma once
// One socket end of a sandbox wire, as devices hold it and as it travels between peers.
#include <cstdint>
#include <string>

namespace vantrel {

class DataWriter;
class DataReader;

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

    /// The six wired fields, each text as an int32 byte count and its UTF-8 bytes.
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
};

}  // namespace vantrel
