#include "game/weapons/MilitaryItem.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

void MilitaryItem::Serialize(DataWriter& writer) const {
    ItemBase::Serialize(writer);
    writer.PutClamped(ItemClass);
    writer.PutBool(NotDropable);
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
    ClearIfEmpty();
    DataWriter writer;
    Serialize(writer);
    return writer.CopyData();
}

bool MilitaryItem::FromBytes(std::span<const uint8_t> bytes) {
    try {
        DataReader reader(bytes);
        MilitaryItem read;
        read.Deserialize(reader);
        *this = std::move(read);
        return true;
    } catch (const WireError&) {
        return false;
    }
}

void MilitaryItem::RegisterCodes(ValueCodec& codec) {
    codec.RegisterCode(
        Code, typeid(MilitaryItem),
        [](const Value& v, DataWriter& w) { std::any_cast<const MilitaryItem&>(v).Serialize(w); },
        [](DataReader& r) {
            MilitaryItem item;
            item.Deserialize(r);
            return Value(std::move(item));
        });
    codec.RegisterCode(
        ArrayCode, typeid(std::vector<MilitaryItem>),
        [](const Value& v, DataWriter& w) {
            const auto& items = std::any_cast<const std::vector<MilitaryItem>&>(v);
            w.PutUShort(static_cast<uint16_t>(items.size()));
            for (std::size_t i = 0; i < (items.size() & 0xFFFF); ++i) items[i].Serialize(w);
        },
        [](DataReader& r) {
            std::vector<MilitaryItem> items(r.GetUShort());
            for (MilitaryItem& item : items) item.Deserialize(r);
            return Value(std::move(items));
        });
}

const std::vector<RecordMember<MilitaryItem>>& MilitaryItem::Members() {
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
