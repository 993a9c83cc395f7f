/*
 * Teaches the network's value codec to write and read five kinds of game record, singly and as
 * arrays. RegisterRecord builds the functions for one kind, RegisterCodes lays out the code
 * numbers, and the component's first awakening applies them to the network's own codec. Both ends
 * of a connection must use the same numbering, since the code decides which type is read back.
 */
#include "game/network/ExtendSerializers.h"

#include <vector>

#include "engine/scene/TypeImpl.h"
#include "game/core/SharedRecords.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"
#include "game/player/SyncRecords.h"
#include "game/sandbox/WireConnection.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {
namespace {

// A record is written by its own Serialize and read into a plain new one by its Deserialize; its array
// is a uint16 count and the elements with no presence flag of their own.
template <class T>
void RegisterRecord(ValueCodec& codec, uint8_t code) {
    codec.RegisterCode(
        code, typeid(T), [](const Value& v, DataWriter& w) { std::any_cast<const T&>(v).Serialize(w); },
        [](DataReader& r) {
            T record;
            record.Deserialize(r);
            return Value(std::move(record));
        });
    codec.RegisterCode(
        static_cast<uint8_t>(code + 1), typeid(std::vector<T>),
        [](const Value& v, DataWriter& w) {
            // The cast needs exactly this vector type; std::any_cast throws std::bad_any_cast for
            // a value that holds another type.
            const auto& records = std::any_cast<const std::vector<T>&>(v);
            w.PutUShort(static_cast<uint16_t>(records.size()));
            // The loop bound is cut to 16 bits just as the count is, so the two agree: for 65537
            // records the count is 1 and one record follows.
            for (std::size_t i = 0; i < (records.size() & 0xFFFF); ++i) records[i].Serialize(w);
        },
        [](DataReader& r) {
            // A count of 0 gives an empty vector, not an empty Value.
            std::vector<T> records(r.GetUShort());
            for (T& record : records) record.Deserialize(r);
            return Value(std::move(records));
        });
}

}  // namespace

void ExtendSerializers::Describe(Type<ExtendSerializers>&) {}

// Each kind takes two codes, the even one for a record and the next for its array, so
// WireConnection at 8 also fills 9. A further kind has to start at least two above the last.
void ExtendSerializers::RegisterCodes(ValueCodec& codec) {
    RegisterRecord<MilitaryItem>(codec, 0);
    RegisterRecord<AttackerInfo>(codec, 2);
    RegisterRecord<TransformContainer>(codec, 4);
    RegisterRecord<AdditiveDataContainer>(codec, 6);
    RegisterRecord<WireConnection>(codec, 8);
}

void ExtendSerializers::OnAwake() {
    // The flag guards the network's codec only; calling RegisterCodes directly with another codec
    // neither reads nor sets it.
    if (registred) return;
    RegisterCodes(VantrelNetworkBackground::Codec());
    registred = true;
}

}  // namespace vantrel
