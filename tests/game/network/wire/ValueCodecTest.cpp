/*
 * Pins how a value of a run-time type is written and read back by the codec: a presence byte, a
 * two-byte kind id and the bytes of that kind. Writing goes from the C++ type to an id and a
 * writer, and reading goes from the id to a reader, so the two directions use separate tables that
 * can disagree. Later tests register kinds of their own, let a writer throw and feed in unknown
 * types and ids. The last two put the codec to work inside InstantiateContainer, where one
 * unreadable value affects those behind it.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/network/wire/InstantiateContainer.h"
#include "game/network/wire/ValueCodec.h"
#include "game/network/wire/WireTestUtil.h"

namespace vantrel {
namespace {
using test::Bytes;
using test::Hex;

// GoogleTest builds a new fixture for each test, so kinds registered in one test do not reach the
// next.
struct Codec : ::testing::Test {
    ValueCodec codec;
    void SetUp() override { codec.RegisterBuiltInKinds(); }
    std::string Written(const Value& value) {
        DataWriter w;
        codec.WriteValue(value, w);
        return Hex(w.Data());
    }
    // Also requires that the reader used up the input. A kind that reads too few bytes would
    // otherwise pass here and shift whatever follows it in a real message.
    Value Read(const std::string& hex) {
        const auto bytes = Bytes(hex);
        DataReader r(bytes);
        Value v;
        std::string error;
        EXPECT_EQ(codec.ReadValue(r, v, error), ValueCodec::ReadResult::Value) << hex << " " << error;
        EXPECT_TRUE(r.EndOfData()) << hex;
        return v;
    }
};

// Compares type as well as value: ValueAs gives null when the value holds another type, which
// counts as different.
template <class T>
bool Same(const Value& v, const T& expected) {
    const T* got = ValueAs<T>(v);
    return got && *got == expected;
}

TEST_F(Codec, EveryBuiltInKindHasItsIdAndBytes) {
    Matrix4x4 m;
    // A single 1 off the diagonal fixes the element order. An identity matrix would give the same
    // bytes by rows and by columns.
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i == 1);  // m10 comes second
    struct Case {
        Value value;
        const char* bytes;
        std::function<bool(const Value&)> same;
    };
    const auto same = [](auto expected) { return [expected](const Value& v) { return Same(v, expected); }; };
    // Each row starts with 01 for present and the id in two bytes. Ids run from 0 to 39 in table
    // order, a single value on the even id and its array on the odd one after it. Arrays of
    // uint8_t and int8_t have a four-byte count, the other arrays a two-byte one: {1, 2} as bytes
    // is 01 01 00, 02 00 00 00, 01 02, while one int16_t of 1 is 01 05 00, 01 00, 01 00.
    const Case cases[] = {
        {uint8_t{7}, "01 00 00 07", same(uint8_t{7})},
        {std::vector<uint8_t>{1, 2}, "01 01 00 02 00 00 00 01 02", same(std::vector<uint8_t>{1, 2})},
        {int8_t{-1}, "01 02 00 FF", same(int8_t{-1})},
        {std::vector<int8_t>{-2}, "01 03 00 01 00 00 00 FE", same(std::vector<int8_t>{-2})},
        {int16_t{-2}, "01 04 00 FE FF", same(int16_t{-2})},
        {std::vector<int16_t>{1}, "01 05 00 01 00 01 00", same(std::vector<int16_t>{1})},
        {uint16_t{2}, "01 06 00 02 00", same(uint16_t{2})},
        {std::vector<uint16_t>{}, "01 07 00 00 00", same(std::vector<uint16_t>{})},
        {int32_t{5}, "01 08 00 05 00 00 00", same(int32_t{5})},
        {std::vector<int32_t>{-1}, "01 09 00 01 00 FF FF FF FF", same(std::vector<int32_t>{-1})},
        {uint32_t{1}, "01 0A 00 01 00 00 00", same(uint32_t{1})},
        {std::vector<uint32_t>{1}, "01 0B 00 01 00 01 00 00 00", same(std::vector<uint32_t>{1})},
        {int64_t{-1}, "01 0C 00 FF FF FF FF FF FF FF FF", same(int64_t{-1})},
        {std::vector<int64_t>{}, "01 0D 00 00 00", same(std::vector<int64_t>{})},
        {uint64_t{1}, "01 0E 00 01 00 00 00 00 00 00 00", same(uint64_t{1})},
        {std::vector<uint64_t>{2}, "01 0F 00 01 00 02 00 00 00 00 00 00 00", same(std::vector<uint64_t>{2})},
        {1.0f, "01 10 00 00 00 80 3F", same(1.0f)},
        {std::vector<float>{2.0f}, "01 11 00 01 00 00 00 00 40", same(std::vector<float>{2.0f})},
        {1.0, "01 12 00 00 00 00 00 00 00 F0 3F", same(1.0)},
        {std::vector<double>{}, "01 13 00 00 00", same(std::vector<double>{})},
        {u'A', "01 14 00 41 00", same(u'A')},
        {std::vector<char16_t>{u'a', u'b', u'c'}, "01 15 00 03 00 61 00 62 00 63 00",
         same(std::vector<char16_t>{u'a', u'b', u'c'})},
        {std::string(""), "01 16 00 00 00", same(std::string(""))},
        {std::vector<std::string>{"a", ""}, "01 17 00 02 00 01 00 61 00 00",
         same(std::vector<std::string>{"a", ""})},
        {true, "01 18 00 01", same(true)},
        {std::vector<bool>{true, false}, "01 19 00 02 00 01 00", same(std::vector<bool>{true, false})},
        {Vector2{1, 2}, "01 1A 00 00 00 80 3F 00 00 00 40", same(Vector2{1, 2})},
        {std::vector<Vector2>{}, "01 1B 00 00 00", same(std::vector<Vector2>{})},
        {Vector3{0, 0, 1}, "01 1C 00 00 00 00 00 00 00 00 00 00 00 80 3F", same(Vector3{0, 0, 1})},
        {std::vector<Vector3>{{1, 0, 0}}, "01 1D 00 01 00 00 00 80 3F 00 00 00 00 00 00 00 00",
         same(std::vector<Vector3>{{1, 0, 0}})},
        {Vector4{0, 0, 0, 1}, "01 1E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F",
         same(Vector4{0, 0, 0, 1})},
        {std::vector<Vector4>{}, "01 1F 00 00 00", same(std::vector<Vector4>{})},
        {Quaternion{}, "01 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F", same(Quaternion{})},
        {std::vector<Quaternion>{}, "01 21 00 00 00", same(std::vector<Quaternion>{})},
        {Color{1, 0, 0, 0}, "01 22 00 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 00",
         same(Color{1, 0, 0, 0})},
        {std::vector<Color>{}, "01 23 00 00 00", same(std::vector<Color>{})},
        {Color32{1, 2, 3, 4}, "01 24 00 01 02 03 04", same(Color32{1, 2, 3, 4})},
        {std::vector<Color32>{{1, 2, 3, 4}, {5, 6, 7, 8}}, "01 25 00 02 00 01 02 03 04 05 06 07 08",
         same(std::vector<Color32>{{1, 2, 3, 4}, {5, 6, 7, 8}})},
        {m,
         "01 26 00 00 00 00 00 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         same(m)},
        {std::vector<Matrix4x4>{}, "01 27 00 00 00", same(std::vector<Matrix4x4>{})},
    };
    // Keeps a dropped row from going unnoticed, since the loop below would simply check fewer
    // kinds.
    ASSERT_EQ(std::size(cases), 40u);
    for (const Case& c : cases) {
        // Writer and reader are each held against the literal bytes. A round trip alone would miss
        // an error that both make in the same way.
        EXPECT_EQ(Written(c.value), c.bytes) << KindName(c.value.type());
        EXPECT_TRUE(c.same(Read(c.bytes))) << c.bytes;
    }
    // The writer puts 1 for true, but the reader takes 2 as true as well.
    EXPECT_TRUE(Same(Read("01 18 00 02"), true));
}

TEST_F(Codec, KindsAreExactAndMissingIsNoKind) {
    // Lookup goes by the exact type. A class derived from Vector3 has no entry of its own, so it
    // is written as absent and not as its base.
    struct Derived : Vector3 {};
    EXPECT_EQ(Written(Value{}), "00");
    EXPECT_EQ(Written(Derived{}), "00");
    EXPECT_EQ(Written(int{1}), "01 08 00 01 00 00 00");
    // Holds where long is the type behind int64_t, as on 64-bit Linux; a platform that uses long
    // long for it would find no kind for long.
    EXPECT_EQ(Written(long{1}), "01 0C 00 01 00 00 00 00 00 00 00");
    const auto bytes = Bytes("00");
    DataReader r(bytes);
    // Starts with a value in place to show that reading an absent one clears it.
    Value v = 1;
    std::string error;
    EXPECT_EQ(codec.ReadValue(r, v, error), ValueCodec::ReadResult::Missing);
    EXPECT_FALSE(v.has_value());
}

TEST_F(Codec, EachTableKeepsItsFirstEntry) {
    struct A {};
    // The tag tells which registration was used: the writer emits it, and the reader adds it to
    // the byte it reads.
    const auto writer = [](uint8_t tag) { return [tag](const Value&, DataWriter& w) { w.PutByte(tag); }; };
    const auto reader = [](int tag) { return [tag](DataReader& r) { return Value(tag + r.GetByte()); }; };
    Log::TakeNewLines();
    codec.Register(3000, typeid(A), writer(1), reader(100));
    // The type already has an id and a writer, so both of those entries are refused with one log
    // line each. The reader table is keyed by id, and 3002 is new there, so its reader is added.
    codec.Register(3002, typeid(A), writer(2), reader(200));
    const auto lines = Log::TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("in networkObjectToID already Exists."), std::string::npos);
    EXPECT_NE(lines[1].find("in networkSerializers already Exists."), std::string::npos);
    // Writing still uses the first registration: 3000 is 0x0BB8, then tag 1.
    EXPECT_EQ(Written(A{}), "01 B8 0B 01");
    // Reading 3002 (0x0BBA) reaches the second reader: 200 + 5 = 205.
    EXPECT_TRUE(Same(Read("01 BA 0B 05"), 205));

    codec.RegisterCode(2, typeid(int16_t), writer(0), reader(0));
    // RegisterCode maps a one-byte code to the top of the id range: 0xFF00 + 2 = 65282, and code
    // 255 gives 65535, the largest id. int16_t already has a built-in entry, yet the reader under
    // the new id is still added.
    EXPECT_TRUE(codec.HasReader(65282));
    codec.RegisterCode(255, typeid(char), writer(0), reader(0));
    EXPECT_TRUE(codec.HasReader(65535));
}

TEST_F(Codec, AFailingWriterLeavesTheValueAbsent) {
    struct Broken {};
    codec.Register(
        4000, typeid(Broken),
        [](const Value&, DataWriter& w) {
            // Leaves a partial value behind before throwing. WriteValue has to take back this byte
            // along with the presence byte and id, put a single 00 in their place and pass the
            // exception on.
            w.PutByte(9);
            throw std::runtime_error("broken");
        },
        [](DataReader&) { return Value(); });
    DataWriter w;
    EXPECT_THROW(codec.WriteValue(Broken{}, w), std::runtime_error);
    EXPECT_EQ(Hex(w.Data()), "00");
}

TEST_F(Codec, InstantiationPayloadHasItsForm) {
    InstantiateContainer payload;
    payload.MainObjectName = "M";
    payload.Resources = "R";
    payload.Data = std::vector<Value>{int32_t{5}, Value{}, std::string("x")};
    DataWriter w;
    payload.Serialize(w, codec);
    const std::string pose(28 * 3, ' ');
    const std::string hex = Hex(w.Data());
    // 18 characters are the first six bytes with their blanks: the two names, each a two-byte
    // length and one letter.
    EXPECT_EQ(hex.substr(0, 18), "01 00 4D 01 00 52 ");
    // Skips the 28 bytes of the pose, seven floats for position and rotation. Then come the data
    // flag, a one-byte count of 3, and the values: seven bytes for the int, a lone 00 for the
    // absent one and six bytes for the text.
    EXPECT_EQ(hex.substr(18 + 28 * 3), "01 03 01 08 00 05 00 00 00 00 01 16 00 01 00 78");

    InstantiateContainer back;
    DataReader r(w.Data());
    back.Deserialize(r, codec);
    EXPECT_EQ(back.Rotation, Quaternion{});
    ASSERT_TRUE(back.Data && back.Data->size() == 3);
    EXPECT_TRUE(Same((*back.Data)[0], int32_t{5}));
    EXPECT_FALSE((*back.Data)[1].has_value());
    EXPECT_TRUE(Same((*back.Data)[2], std::string("x")));

    payload.Data = std::vector<Value>{};
    DataWriter empty, none;
    payload.Serialize(empty, codec);
    payload.Data.reset();
    payload.Serialize(none, codec);
    // An empty list and no list give the same bytes, so a reader cannot tell them apart and
    // reports no data.
    EXPECT_EQ(empty.Data(), none.Data());
    DataReader er(empty.Data());
    // The container still holds the three values read before, so this also shows that reading
    // discards old data.
    back.Deserialize(er, codec);
    EXPECT_FALSE(back.Data.has_value());
}

TEST_F(Codec, UnknownKindsTravelAbsentAndUnknownIdsStopTheReading) {
    struct Unregistered {};
    InstantiateContainer payload;
    // The value without a serializer is logged and written as 00. It keeps its place in the list,
    // so the int after it still lands at index 1.
    payload.Data = std::vector<Value>{Unregistered{}, int32_t{1}};
    DataWriter w;
    Log::TakeNewLines();
    payload.Serialize(w, codec);
    EXPECT_NE(Log::TakeNewLines().at(0).find("but there is no serializer for it."), std::string::npos);
    InstantiateContainer back;
    DataReader r(w.Data());
    back.Deserialize(r, codec);
    EXPECT_FALSE((*back.Data)[0].has_value());
    EXPECT_TRUE(Same((*back.Data)[1], int32_t{1}));

    // id 999 has no reader: the int after it cannot be found, so it stays missing rather than garbage.
    auto bytes = w.Data();
    // The two values take 8 bytes: 00 for the absent one and seven for the int. The cut keeps the
    // flag and the count of 2 in front of them.
    const std::size_t valuesAt = bytes.size() - 8;
    // 0xE7 0x03 is id 999, and 0xAA stands for its content. A value carries no overall length, so
    // the reader cannot skip content of an unknown kind to reach the valid int behind it.
    const std::vector<uint8_t> tail = {1, 0xE7, 0x03, 0xAA, 1, 8, 0, 1, 0, 0, 0};
    bytes.resize(valuesAt);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    DataReader bad(bytes);
    back.Deserialize(bad, codec);
    EXPECT_NE(Log::TakeNewLines().at(0).find("[InstantiateContainer] Not found deserializer for code 999"),
              std::string::npos);
    // The list keeps its declared size, with empty values from the unknown id onward.
    ASSERT_EQ(back.Data->size(), 2u);
    EXPECT_FALSE((*back.Data)[0].has_value());
    EXPECT_FALSE((*back.Data)[1].has_value());
}

}  // namespace
}  // namespace vantrel
