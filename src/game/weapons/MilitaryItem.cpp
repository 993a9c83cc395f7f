/*
 * Converts an inventory slot to bytes and back, and lists its members for record handling. ToBytes
 * and FromBytes wrap Serialize and Deserialize, which must keep the same field order because the
 * stream carries no field names.
 */
#include "game/weapons/MilitaryItem.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

void MilitaryItem::Serialize(DataWriter& writer) const {
    ItemBase::Serialize(writer);
    writer.PutClamped(ItemClass);
    writer.PutBool(NotDropable);
    // Deserialize stops at the same point, having read Empty through ItemBase, so both sides agree
    // on where the item ends.
    if (Empty) return;
    writer.PutClamped(SkinName);
    writer.PutShort(AmmoHas);
    writer.PutShort(AmmoIN);
    writer.PutShort(MaxAmmo);
}

void MilitaryItem::Deserialize(DataReader& reader) {
    ItemBase::Deserialize(reader);
    ItemClass = reader.GetStringClamped();
    NotDropable = reader.GetBool();
    if (Empty) {
        // Clears what the target held before, since Deserialize may be called on a used item.
        SkinName.clear();
        AmmoHas = AmmoIN = MaxAmmo = 0;
        return;
    }
    SkinName = reader.GetStringClamped();
    AmmoHas = reader.GetShort();
    AmmoIN = reader.GetShort();
    MaxAmmo = reader.GetShort();
}

void MilitaryItem::ClearIfEmpty() {
    if (!Empty) return;
    SkinName.clear();
    AmmoHas = AmmoIN = MaxAmmo = 0;
}

std::vector<uint8_t> MilitaryItem::ToBytes() {
    // Changes the item itself, which is why ToBytes is not const: an Empty slot with AmmoIN 30
    // holds 0 afterwards.
    ClearIfEmpty();
    DataWriter writer;
    Serialize(writer);
    return writer.CopyData();
}

bool MilitaryItem::FromBytes(std::span<const uint8_t> bytes) {
    try {
        DataReader reader(bytes);
        // Reading into a temporary keeps this item whole if a WireError interrupts the read
        // halfway.
        MilitaryItem read;
        read.Deserialize(reader);
        *this = std::move(read);
        return true;
    } catch (const WireError&) {
        return false;
    }
}

const std::vector<RecordMember<MilitaryItem>>& MilitaryItem::Members() {
    // Built on the first call and shared afterwards. Name and Empty spell out their template
    // arguments because they are inherited: their member pointers belong to the base class and
    // would not deduce MilitaryItem.
    static const std::vector<RecordMember<MilitaryItem>> members{
        Member<MilitaryItem, std::string>("Name", &MilitaryItem::Name),
        Member<MilitaryItem, bool>("Empty", &MilitaryItem::Empty),
        Member("ItemClass", &MilitaryItem::ItemClass),
        Member("AmmoHas", &MilitaryItem::AmmoHas),
        Member("AmmoIN", &MilitaryItem::AmmoIN),
        Member("MaxAmmo", &MilitaryItem::MaxAmmo),
        Member("NotDropable", &MilitaryItem::NotDropable),
        Member("SkinName", &MilitaryItem::SkinName),
    };
    return members;
}

}  // namespace vantrel
