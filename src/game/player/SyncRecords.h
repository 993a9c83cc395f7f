#pragma once
// The wire records of pose replication: one transform, and the look and walk input of a body.
#include <vector>

#include "base/Math.h"

namespace vantrel {

class DataWriter;
class DataReader;

/// A local position and rotation; 28 bytes.
class TransformContainer {
public:
    Vector3 position;
    Quaternion rotation;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    bool operator==(const TransformContainer&) const = default;
};

/// The vertical look value and the look vector of a body; 12 bytes.
class MouseLockDataContainer {
public:
    float VSynced = 0;
    Vector2 Mouse;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
};

/// The walk input of a body; 8 bytes.
class PlayerControllerDataContainer {
public:
    float SpeedX = 0;
    float SpeedY = 0;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
};

/// The look part then the walk part; 20 bytes.
class AdditiveDataContainer {
public:
    MouseLockDataContainer MouseLockData;
    PlayerControllerDataContainer PlayerControllerData;
    bool HasControllerPart = true;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
};

}  // namespace vantrel
