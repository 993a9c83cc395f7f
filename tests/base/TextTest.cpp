/*
 * Fixes the behaviour of the UTF-8 text helpers, mostly through tables of input and expected
 * output. Lengths and cuts count UTF-16 units although the strings hold UTF-8, so a character
 * outside the basic plane counts as two. Broken bytes become replacement characters, number
 * parsers return an empty optional for bad text, and Format leaves unmatched placeholders in
 * place.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantrel {
namespace {

TEST(Text, Utf16LengthsAndCuts) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    // Units are neither bytes nor characters: a Cyrillic letter is two bytes but one unit, while
    // the emoji is four bytes and two units.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"Привет", 6},
        {"\xF0\x9F\x98\x80", 2},
        {"a\xF0\x9F\x98\x80z", 4},
        {"日本", 2},
        {"\xFF\xFE", 2},      // two stray bytes, two replacement characters
        {"\xE2\x82", 1},      // a cut-off sequence is one replacement character
        {"\xED\xA0\x80", 3},  // an encoded surrogate is not a character
        {"\xC0\xAF", 2},      // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(c.units, Utf16Length(c.text)) << c.text;

    struct Cut {
        std::string text;
        std::size_t start, length;
        std::string expected;
    };
    const std::string smile = "\xF0\x9F\x98\x80";
    // A cut never returns half a surrogate pair: a pair split by either end is left out whole. In
    // the last row, start plus length would wrap around to 0, so the length has to be limited
    // before the sum.
    const Cut cuts[] = {
        {"Привет", 1, 3, "рив"},
        {"Привет", 4, 100, "ет"},
        {"Привет", 10, 2, ""},
        {"a" + smile + "b", 0, 2, "a"},  // the end falls inside the pair
        {"a" + smile + "b", 2, 2, "b"},  // so does the start
        {"a" + smile + "b", 1, 2, smile},
        {"a" + smile + "b", 0, 4, "a" + smile + "b"},
        {"abc", 1, SIZE_MAX, "bc"},
    };
    for (const Cut& c : cuts) EXPECT_EQ(c.expected, Substring(c.text, c.start, c.length)) << c.text;
}

TEST(Text, Utf16RoundTripAndBrokenInput) {
    const std::string text = "Ёж \xF0\x9F\x98\x80!";
    std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ((std::u16string{u'Ё', u'ж', u' ', 0xD83D, 0xDE00, u'!'}), units);
    EXPECT_EQ(text, Utf16ToUtf8(units));
    // A lone high surrogate becomes U+FFFD, three bytes in UTF-8. The literal is split because "b"
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(
        "a\xEF\xBF\xBD"
        "b",
        Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}));
    // The sequence is cut short by an ordinary letter, which must survive and be raised instead of
    // being swallowed as its third byte.
    EXPECT_EQ(
        "\xEF\xBF\xBD"
        "A",
        ToUpper("\xE2\x82"
                "a"));
    EXPECT_EQ(Utf16Hash32("Ёж"), Utf16Hash32("Ёж"));
    EXPECT_NE(Utf16Hash32("ab"), Utf16Hash32("ba"));
}

TEST(Text, CaseCoversLatinAndCyrillic) {
    struct Case {
        std::string lower, upper;
    };
    // Each row is checked in both directions, so only letters with a one-to-one mapping fit here.
    const Case cases[] = {
        {"hello, world 42", "HELLO, WORLD 42"},
        {"привет, ёжик", "ПРИВЕТ, ЁЖИК"},
        {"щэюяіїєґў", "ЩЭЮЯІЇЄҐЎ"},
        {"àéîõüçñøÿ", "ÀÉÎÕÜÇÑØŸ"},
        {"ąćęłńśźżőű", "ĄĆĘŁŃŚŹŻŐŰ"},
        {"日本 \xF0\x9F\x98\x80", "日本 \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.upper, ToUpper(c.lower));
        EXPECT_EQ(c.lower, ToLower(c.upper));
    }
    // The full capital form is two letters; ToUpper leaves the character as it is.
    EXPECT_EQ("ß", ToUpper("ß"));
    EXPECT_TRUE(EqualsIgnoreCase("Москва", "МОСКВА"));
}

TEST(Text, TrimSplitReplace) {
    // Trimming also takes the no-break space and the ideographic space, each several bytes long.
    EXPECT_EQ("a b", Trim(" \t\xC2\xA0"
                          "a b\n\xE3\x80\x80"));
    EXPECT_EQ("a ", TrimStart("  a "));
    EXPECT_EQ("  a", TrimEnd("  a "));
    EXPECT_EQ("", Trim(" \t "));
    // Empty pieces are kept, including the one after a trailing separator; passing true below
    // drops them.
    EXPECT_EQ((std::vector<std::string>{"a", "", "b", ""}), Split("a,,b,", ","));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Split("a, b", ", "));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Split(",a,,b,", ",", true));
    EXPECT_EQ((std::vector<std::string>{"a,b"}), Split("a,b", ""));
    // Empty text gives one empty piece, not an empty list.
    EXPECT_EQ((std::vector<std::string>{""}), Split("", ","));
    EXPECT_EQ("x-y-z", Replace("x..y..z", "..", "-"));
    // Replaced text is not searched again, otherwise this would never end.
    EXPECT_EQ("aaaa", Replace("aa", "a", "aa"));
    EXPECT_EQ("abc", Replace("abc", "", "x"));
    EXPECT_TRUE(StartsWith("Привет", "При"));
    EXPECT_TRUE(EndsWith("file.yaml", ".yaml"));
    EXPECT_FALSE(EndsWith("a", "ba"));
    std::vector<std::string> parts{"a", "b", "c"};
    EXPECT_EQ("a, b, c", Join(parts, ", "));
}

TEST(Text, NumbersPrint) {
    struct Case {
        float value;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Floats print with at most seven significant digits: 1234567 stays plain, while 12345678
    // needs an exponent. Small values switch between 0.0001 and 1e-5, exponents have at least two
    // digits, and negative zero loses its sign.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {1e-7f, "1E-07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {100.0f, "100"},
        {3.14159265f, "3.141593"},
        {1.0f / 3, "0.3333333"},
        {-0.0f, "0"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {1e30f, "1E+30"},
        {0.25e-10f, "2.5E-11"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, ToText(c.value)) << c.text;
    EXPECT_EQ("0.1", ToText(0.1));
    EXPECT_EQ("3.14159265358979", ToText(3.14159265358979323846));
    EXPECT_EQ("True", ToText(true));
    EXPECT_EQ("False", ToText(false));
}

TEST(Text, JsonFloatsReadBackExactly) {
    // Includes the largest float and the smallest subnormal. 16777217 has no exact float, so v
    // already holds 16777216 when it is printed.
    const float values[] = {0.1f, 1e-7f, 123456789.0f, 3.4028235e38f, 1.4e-45f, -0.3f, 16777217.0f, 2.0f / 3};
    for (float v : values) {
        std::string text = FloatToJson(v);
        std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(v, *back) << text;
    }
    EXPECT_EQ("0.1", FloatToJson(0.1f));
    // JSON has no literal for infinity, so it is written as a quoted string.
    EXPECT_EQ("\"Infinity\"", FloatToJson(std::numeric_limits<float>::infinity()));
    EXPECT_EQ("0.1", DoubleToJson(0.1));
}

TEST(Text, ParsingRejectsGarbage) {
    EXPECT_EQ(true, ParseBool("TRUE"));
    EXPECT_EQ(false, ParseBool(" false "));
    EXPECT_EQ(std::nullopt, ParseBool("yes"));
    EXPECT_EQ(std::nullopt, ParseBool(""));

    struct IntCase {
        const char* text;
        std::optional<int32_t> value;
    };
    // Spaces around the number are accepted, spaces inside it are not. The values one past either
    // int32_t limit give no result instead of wrapping or clamping.
    const IntCase ints[] = {
        {"42", 42},         {" -17 ", -17},      {"+5", 5},   {"2147483647", 2147483647},
        {"2147483648", {}}, {"-2147483649", {}}, {"12a", {}}, {"", {}},
        {"-", {}},          {"+-1", {}},         {"1.5", {}}, {"0x10", {}},
        {"1 2", {}},
    };
    for (const IntCase& c : ints) EXPECT_EQ(c.value, ParseInt(c.text)) << c.text;
    EXPECT_EQ(std::nullopt, ParseUInt64("-1"));
    EXPECT_EQ(9223372036854775807LL, ParseInt64("9223372036854775807"));

    EXPECT_EQ(1.5f, ParseFloat("1.5"));
    EXPECT_EQ(-200.0f, ParseFloat(" -2e2"));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), ParseFloat("Infinity"));
    // Unlike the integer parsers, an overflowing float is accepted and becomes infinity.
    EXPECT_EQ(std::numeric_limits<float>::infinity(), ParseFloat("1e50"));
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_EQ(std::nullopt, ParseFloat("1,5"));
    EXPECT_EQ(std::nullopt, ParseFloat("abc"));
    EXPECT_EQ(std::nullopt, ParseFloat("1.5f"));
}

TEST(Text, Format) {
    EXPECT_EQ("3 of 1,234,567", Format("{0} of {1:n0}", 3, 1234567));
    EXPECT_EQ("-1,000 | 999 | 0", Format("{0:n0} | {1:n0} | {2:n0}", -1000, 999, 0));
    // Ties go to even here as well: 2.5 and 1.5 both print 2, and 3.5 prints 4.
    EXPECT_EQ("2 2 4 1,234.57", Format("{0:n0} {1:n0} {2:n0} {3:n2}", 2.5, 1.5f, 3.5, 1234.567));
    EXPECT_EQ("Ann scored 0.1, True", Format("{1} scored {0}, {2}", 0.1f, "Ann", true));
    // Doubled braces print as single ones, while {5} has no argument and {x} no number, so both
    // stay as written.
    EXPECT_EQ("{0} {5} {x}", Format("{{0}} {5} {x}"));
    EXPECT_EQ("a {1} b", Format("a {1} b", std::string("only")));
    // This value fits neither a signed 64-bit integer nor exactly in a double, so it must be
    // printed as unsigned.
    EXPECT_EQ("18,446,744,073,709,551,615", Format("{0:n0}", std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ("unclosed {0", Format("unclosed {0", 1));
}

}  // namespace
}  // namespace vantrel
