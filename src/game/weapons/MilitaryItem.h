#pragma once
// The slot item of every inventory, with its wire form and its value codes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

/// One inventory slot: a weapon or item with its counts. A free slot is Empty and keeps its ItemClass.
class MilitaryItem : public ItemBase {
public:
    std::string ItemClass;
    /// Reserve rounds; for grenades the number of grenades.
    int16_t AmmoHas = 0;
    int16_t AmmoIN = 0;
    /// Reserve capacity; pick-ups never raise AmmoHas above it.
    int16_t MaxAmmo = 0;
    bool NotDropable = false;
    std::string SkinName;

    int16_t HowMuch() const override { return AmmoIN; }
    void SetHowMuch(int16_t how) override { AmmoIN = how; }
    MilitaryItem Clone() const { return *this; }

    /// Name, Empty, ItemClass and NotDropable always; skin and the three counts only when not empty.
    void Serialize(DataWriter& writer) const override;
    void Deserialize(DataReader& reader) override;
    /// An empty item loses its skin and counts when written, as it reads back without them.
    void ClearIfEmpty();

    /// The bare form, without type id, that a dropped weapon carries.
    std::vector<uint8_t> ToBytes();
    /// False, with the item unchanged, when the bytes are cut short.
    bool FromBytes(std::span<const uint8_t> bytes);

    static const std::vector<RecordMember<MilitaryItem>>& Members();
};

template <>
struct FieldTraits<MilitaryItem> : RecordTraits<MilitaryItem> {};

}  // namespace vantrel
