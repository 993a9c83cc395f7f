#include "game/sandbox/WireConnection.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

void WireConnection::Serialize(DataWriter& writer) const {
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
