/*
 * Writes and reads one instantiation: two names, the pose, a presence flag and, if that is set, a
 * one-byte count with the values. The fixed part goes through DataWriter and DataReader directly,
 * while each value is left to the ValueCodec, so both ends need codecs that agree.
 */
#include "game/network/wire/InstantiateContainer.h"

#include <algorithm>

#include "base/Log.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

void InstantiateContainer::Serialize(DataWriter& writer, const ValueCodec& codec) const {
    writer.PutClamped(MainObjectName);
    writer.PutClamped(Resources);
    ValueSerializers::Vector3(Position, writer);
    ValueSerializers::Quaternion(Rotation, writer);
    // A missing and an empty list both end in a single false byte.
    if (!Data || Data->empty()) {
        writer.PutBool(false);
        return;
    }
    // The count has to fit one byte; of 300 values the first 255 are written and the loss is
    // logged.
    const std::size_t count = std::min<std::size_t>(Data->size(), 255);
    if (count < Data->size())
        Log::Error("[InstantiateContainer] Only the first 255 of {} values travel.", Data->size());
    writer.PutBool(true);
    writer.PutByte(static_cast<uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Value& value = (*Data)[i];
        // Caught per value, so one failing serializer does not stop the values after it.
        try {
            if (!codec.WriteValue(value, writer))
                Log::Error("Trying to serialize object {} but there is no serializer for it.",
                           KindName(value.type()));
        } catch (const std::exception& e) {
            Log::Error("[InstantiateContainer] Serializer of {} failed: {}", KindName(value.type()),
                       e.what());
        }
    }
}

void InstantiateContainer::Deserialize(DataReader& reader, const ValueCodec& codec) {
    MainObjectName = reader.GetStringClamped();
    Resources = reader.GetStringClamped();
    Position = ValueDeserializers::Vector3(reader);
    Rotation = ValueDeserializers::Quaternion(reader);
    Data.reset();
    if (!reader.GetBool()) return;
    const std::size_t count = reader.GetByte();
    // The list gets its full size at once. If reading stops at the third of five values, the list
    // still has five entries, and those not reached keep their default.
    Data.emplace(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        const auto result = codec.ReadValue(reader, (*Data)[i], error);
        if (result == ValueCodec::ReadResult::UnknownId) {
            Log::Error("[InstantiateContainer] Not found deserializer for code {}", error);
            return;
        }
        if (result == ValueCodec::ReadResult::Failed) {
            Log::Error("[InstantiateContainer] Deserializer failed: {}", error);
            return;
        }
    }
}

}  // namespace vantrel
