/*
 * Writes and reads the pose records field by field, without names or lengths, so each Deserialize
 * must read in exactly the order its Serialize wrote. The combined record simply chains its two
 * parts, and a change in one of them shifts whatever follows it.
 */
#include "game/player/SyncRecords.h"

#include <mutex>

#include "engine/scene/SceneObject.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

void TransformContainer::Serialize(DataWriter& writer) const {
    // Three floats of position take bytes 0 to 11, four of rotation bytes 12 to 27.
    ValueSerializers::Vector3(position, writer);
    ValueSerializers::Quaternion(rotation, writer);
}

void TransformContainer::Deserialize(DataReader& reader) {
    position = ValueDeserializers::Vector3(reader);
    rotation = ValueDeserializers::Quaternion(reader);
}

void MouseLockDataContainer::Serialize(DataWriter& writer) const {
    writer.PutFloat(VSynced);
    ValueSerializers::Vector2(Mouse, writer);
}

void MouseLockDataContainer::Deserialize(DataReader& reader) {
    VSynced = reader.GetFloat();
    Mouse = ValueDeserializers::Vector2(reader);
}

void PlayerControllerDataContainer::Serialize(DataWriter& writer) const {
    writer.PutFloat(SpeedX);
    writer.PutFloat(SpeedY);
}

void PlayerControllerDataContainer::Deserialize(DataReader& reader) {
    SpeedX = reader.GetFloat();
    SpeedY = reader.GetFloat();
}

void AdditiveDataContainer::Serialize(DataWriter& writer) const {
    // The look part fills bytes 0 to 11, so SpeedX starts at 12 and SpeedY at 16.
    MouseLockData.Serialize(writer);
    PlayerControllerData.Serialize(writer);
}

void AdditiveDataContainer::Deserialize(DataReader& reader) {
    MouseLockData = MouseLockDataContainer();
    MouseLockData.Deserialize(reader);
    PlayerControllerData = PlayerControllerDataContainer();
    PlayerControllerData.Deserialize(reader);
    // This flag is not sent; a record read here has had both parts read.
    HasControllerPart = true;
}

}  // namespace vantrel
