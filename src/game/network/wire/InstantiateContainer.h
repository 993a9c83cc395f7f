#pragma once
// The payload of a network instantiation: which template, where, and the values handed to its views.
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Value.h"

namespace vantrel {

class DataReader;
class DataWriter;
class ValueCodec;

/// Resource, pose and values of one instantiation.
struct InstantiateContainer {
    std::string Resources;
    /// The template's object that carries its first synchronized view.
    std::string MainObjectName;
    Vector3 Position;
    Quaternion Rotation;
    /// Missing and empty travel alike and read back as missing.
    std::optional<std::vector<Value>> Data;

    /// Kinds without an id, and values whose writer fails, travel absent; at most 255 values travel.
    void Serialize(DataWriter& writer, const ValueCodec& codec) const;
    /// After a value that cannot be read, the rest of the list stays missing: its bytes cannot be found.
    void Deserialize(DataReader& reader, const ValueCodec& codec);
};

}  // namespace vantrel
