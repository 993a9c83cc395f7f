// The slot item's wire form: what a dropped weapon carries and what the inventory sync sends.
#include <gtest/gtest.h>

#include "game/network/ExtendSerializers.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/ValueCodec.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel::test {
namespace {

// Empty and NotDropable keep their defaults, which the byte test below shows as 0. The three
// counts differ, so two fields swapped on the wire would show.
MilitaryItem Rifle() {
    MilitaryItem item;
    item.Name = "AMM";
    item.ItemClass = "Primary";
    item.SkinName = "Gold";
    item.AmmoHas = 90;
    item.AmmoIN = 17;
    item.MaxAmmo = 120;
    return item;
}

TEST(MilitaryItem, AnOccupiedSlotTravelsWithEveryFieldInOrder) {
    MilitaryItem item = Rifle();
    const std::vector<uint8_t> bytes = item.ToBytes();
    // A string is a 16-bit length, low byte first, and its characters with no terminator, so AMM
    // is 3, 0, 'A', 'M', 'M'. The single zeros after AMM and Primary are Empty and NotDropable;
    // then come the skin, AmmoHas, AmmoIN and MaxAmmo, 28 bytes in all.
    const std::vector<uint8_t> expected = {3,   0, 'A', 'M', 'M', 0,   7,   0,   'P', 'r', 'i', 'm', 'a', 'r',
                                           'y', 0, 4,   0,   'G', 'o', 'l', 'd', 90,  0,   17,  0,   120, 0};
    EXPECT_EQ(bytes, expected);
    MilitaryItem back;
    ASSERT_TRUE(back.FromBytes(bytes));
    EXPECT_EQ(back.Name, "AMM");
    EXPECT_EQ(back.SkinName, "Gold");
    EXPECT_EQ(back.AmmoHas, 90);
    EXPECT_EQ(back.AmmoIN, 17);
    EXPECT_EQ(back.MaxAmmo, 120);
    EXPECT_FALSE(back.Empty);
}

TEST(MilitaryItem, AnEmptySlotWritesFourFieldsAndLosesItsSkinAndCounts) {
    MilitaryItem item = Rifle();
    item.Empty = true;
    item.NotDropable = true;
    const std::vector<uint8_t> bytes = item.ToBytes();
    // The form ends after NotDropable, at 16 bytes: a reader learns from the Empty byte that no
    // skin or counts follow.
    const std::vector<uint8_t> expected = {3,   0,   'A', 'M', 'M', 1,   7,   0,
                                           'P', 'r', 'i', 'm', 'a', 'r', 'y', 1};
    EXPECT_EQ(bytes, expected);
    // ToBytes changes the item it writes: on an empty slot it clears these four fields in the item
    // itself.
    EXPECT_EQ(item.SkinName, "");
    EXPECT_EQ(item.AmmoHas, 0);
    EXPECT_EQ(item.AmmoIN, 0);
    EXPECT_EQ(item.MaxAmmo, 0);
}

TEST(MilitaryItem, CutShortBytesLeaveTheItemAsItWas) {
    MilitaryItem full = Rifle();
    std::vector<uint8_t> bytes = full.ToBytes();
    // This takes only the high byte of MaxAmmo, so the 17 of AmmoIN is still complete in the
    // bytes. That AmmoIN stays 5 below shows that a failed read keeps nothing it had already
    // decoded.
    bytes.resize(bytes.size() - 1);
    MilitaryItem item = Rifle();
    item.AmmoIN = 5;
    EXPECT_FALSE(item.FromBytes(bytes));
    EXPECT_EQ(item.AmmoIN, 5);
    EXPECT_FALSE(item.FromBytes({}));
}

TEST(MilitaryItem, TheItemAndItsArrayAreCodedValuesWithTheirOwnTypeIds) {
    ValueCodec codec;
    codec.RegisterBuiltInKinds();
    ExtendSerializers::RegisterCodes(codec);
    uint16_t id = 0;
    ASSERT_TRUE(codec.IdOf(typeid(MilitaryItem), id));
    EXPECT_EQ(id, 0xFF00);
    ASSERT_TRUE(codec.IdOf(typeid(std::vector<MilitaryItem>), id));
    EXPECT_EQ(id, 0xFF01);

    MilitaryItem empty;
    empty.Name = "None";
    empty.Empty = true;
    empty.ItemClass = "Grenade";
    DataWriter writer;
    // The short form comes after a full one here, so each element's own Empty flag has to set its
    // length.
    ASSERT_TRUE(codec.WriteValue(Value(std::vector<MilitaryItem>{Rifle(), empty}), writer));
    DataReader reader(writer.CopyData());
    Value value;
    std::string error;
    ASSERT_EQ(codec.ReadValue(reader, value, error), ValueCodec::ReadResult::Value) << error;
    const auto* items = ValueAs<std::vector<MilitaryItem>>(value);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].AmmoIN, 17);
    EXPECT_EQ((*items)[0].SkinName, "Gold");
    EXPECT_TRUE((*items)[1].Empty);
    EXPECT_EQ((*items)[1].ItemClass, "Grenade");
}

}  // namespace
}  // namespace vantrel::test
