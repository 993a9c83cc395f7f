/*
 * Writes game records through a ValueCodec, compares the exact bytes, and reads them back. Every
 * test gets its own codec, filled with the built-in kinds and the record codes before the test
 * body runs. The expected hex text pins the layout that both ends of a connection must share, so
 * changing a field's order or width breaks it here first. The last test feeds a cut-off array
 * straight to the reader.
 */
#include <gtest/gtest.h>

#include "game/core/SharedRecords.h"
#include "game/network/ExtendSerializers.h"
#include "game/network/wire/ValueCodec.h"
#include "game/network/wire/WireTestUtil.h"
#include "game/sandbox/WireConnection.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {
namespace {
using test::Hex;

struct RecordCodes : ::testing::Test {
    ValueCodec codec;
    void SetUp() override {
        codec.RegisterBuiltInKinds();
        ExtendSerializers::RegisterCodes(codec);
    }
    std::string Written(const Value& value) {
        DataWriter w;
        EXPECT_TRUE(codec.WriteValue(value, w));
        return Hex(w.Data());
    }
    // Writes and reads with the same codec. A wrong result or leftover bytes are reported without
    // stopping, so callers still check that the returned value holds the expected type.
    Value ReadBack(const Value& value) {
        DataWriter w;
        codec.WriteValue(value, w);
        const std::vector<uint8_t> bytes = w.Data();
        DataReader r(bytes);
        Value out;
        std::string error;
        EXPECT_EQ(codec.ReadValue(r, out, error), ValueCodec::ReadResult::Value) << error;
        // Leftover bytes would mean that the reader took fewer than the writer put, which would
        // shift every value after this one.
        EXPECT_TRUE(r.EndOfData());
        return out;
    }
};

TEST_F(RecordCodes, WireEndsTravelWithTheirSixFieldsAndTheirArrayAsACount) {
    WireConnection end;
    end.ThisName = "In";
    end.ThisWireType = WireType::Output;
    end.TargetGUID = "g";
    // Each string is a four-byte length, low byte first, then its characters: 02 00 00 00 49 6E is
    // "In". Strings left empty still take their four bytes of length.
    EXPECT_EQ(Written(end),
              "01 08 FF 02 00 00 00 49 6E 00 00 00 00 01 01 00 00 00 67 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Written(std::vector<WireConnection>{}), "01 09 FF 00 00");

    const Value read = ReadBack(std::vector<WireConnection>{end, end});
    const auto* back = ValueAs<std::vector<WireConnection>>(read);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    // Checking the second record proves that the first was read to its exact end.
    EXPECT_EQ((*back)[1].TargetGUID, "g");
    EXPECT_EQ((*back)[1].ThisWireType, WireType::Output);
}

TEST_F(RecordCodes, AnAttackRecordKeepsItsFieldsUnderItsOwnCode) {
    const AttackerInfo info("AMM", 34.5f, 3, true, 77, true, {1, 2, 3}, {"head"});
    // Eight characters of hex text are the first three bytes with their two spaces.
    EXPECT_EQ(Written(info).substr(0, 8), "01 02 FF");
    const Value read = ReadBack(info);
    const auto* back = ValueAs<AttackerInfo>(read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Weapon, "AMM");
    EXPECT_EQ(back->DMG, 34.5f);
    EXPECT_EQ(back->AttackerPlayerID, 77u);
    EXPECT_EQ(back->DamageFromPosition.z, 3.0f);
    EXPECT_EQ(back->HelpInfo, std::vector<std::string>{"head"});
    const Value readMany = ReadBack(std::vector<AttackerInfo>{info, info, info});
    const auto* many = ValueAs<std::vector<AttackerInfo>>(readMany);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->size(), 3u);
}

TEST_F(RecordCodes, AnEmptySlotTravelsWithoutItsSkinAndCounts) {
    MilitaryItem item;
    item.Name = "AMM";
    item.ItemClass = "Rifle";
    item.Empty = true;
    // The skin and the ammunition are set on purpose: after the round trip they must be back at
    // their defaults, which shows that they were not sent.
    item.SkinName = "AMM_Gold";
    item.AmmoIN = 30;
    // Name, Empty, ItemClass, NotDropable, and nothing more.
    EXPECT_EQ(Written(item), "01 00 FF 03 00 41 4D 4D 01 05 00 52 69 66 6C 65 00");
    const Value read = ReadBack(item);
    const auto* back = ValueAs<MilitaryItem>(read);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Empty);
    EXPECT_EQ(back->SkinName, "");
    EXPECT_EQ(back->AmmoIN, 0);
}

TEST_F(RecordCodes, ATruncatedArrayFailsTheReadInsteadOfInventingRecords) {
    // The count 05 00 promises five records, but the data ends inside the first string, which
    // announces two characters and has one.
    const auto bytes = test::Bytes("01 09 FF 05 00 02 00 00 00 49");
    DataReader r(bytes);
    Value out;
    std::string error;
    EXPECT_EQ(codec.ReadValue(r, out, error), ValueCodec::ReadResult::Failed);
}

}  // namespace
}  // namespace vantrel
