/*
 * Checks the text forms of binary data: Base64 in both directions, and Guid creation, printing and
 * parsing. Both parsers answer malformed text with an empty optional, so each group pairs accepted
 * spellings with a table of rejected ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Base64.h"
#include "base/Guid.h"

namespace vantrel {
namespace {

TEST(Base64, KnownVectorsRoundTrip) {
    struct Case {
        std::string plain, encoded;
    };
    // Lengths 0 to 6 go through each padding form twice. The last case needs its explicit length
    // because it ends in a zero byte; FF FE 00 splits into the six-bit values 63, 63, 56, 0, which
    // gives "//4A".
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.encoded, Base64Encode(c.plain));
        std::optional<std::vector<uint8_t>> decoded = Base64Decode(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(c.plain, std::string(decoded->begin(), decoded->end()));
    }
    // Line breaks are skipped inside and after the text: eight symbols remain and give six bytes.
    std::optional<std::vector<uint8_t>> wrapped = Base64Decode("Zm9v\r\nYmFy\n");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(6u, wrapped->size());
}

TEST(Base64, RejectsInvalidInput) {
    // Covers missing or misplaced padding, data after padding, and the URL-safe symbols '-' and
    // '_', which this decoder refuses.
    const char* bad[] = {"Zg=", "Zg", "Z===", "Zm9v!mFy", "Zg==Zg==", "=Zg=", "Zm-v", "Zm_v", "Zg=a"};
    for (const char* text : bad) EXPECT_EQ(std::nullopt, Base64Decode(text)) << text;
}

TEST(GuidTest, NewTextAndParse) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Guid g = Guid::New();
        std::string text = g.ToText();
        ASSERT_EQ(36u, text.size());
        // Index 14 opens the third group and holds the version, 4 for random. Index 19 opens the
        // fourth, whose top bits 10 leave only 8, 9, a or b.
        EXPECT_EQ('4', text[14]);
        EXPECT_NE(std::string::npos, std::string("89ab").find(text[19]));
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos);
        EXPECT_EQ(g, Guid::Parse(text));
        seen.insert(text);
    }
    EXPECT_EQ(100u, seen.size());
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", Guid::Empty().ToText());
    EXPECT_TRUE(Guid::Empty().IsEmpty());

    const std::string text = "0123abcd-4567-89ef-0123-456789abcdef";
    // Upper case, braces and missing hyphens are accepted on input, while ToText gives one
    // lower-case hyphenated form.
    EXPECT_EQ(text, Guid::Parse("0123ABCD-4567-89EF-0123-456789ABCDEF")->ToText());
    EXPECT_EQ(text, Guid::Parse("{" + text + "}")->ToText());
    EXPECT_EQ(text, Guid::Parse("0123abcd456789ef0123456789abcdef")->ToText());
    const char* bad[] = {"", "0123abcd-4567-89ef-0123-456789abcde", "0123abcd-4567-89ef-0123_456789abcdef",
                         "0123abcg-4567-89ef-0123-456789abcdef", "{0123abcd-4567-89ef-0123-456789abcdef"};
    for (const char* b : bad) EXPECT_EQ(std::nullopt, Guid::Parse(b)) << b;
}

}  // namespace
}  // namespace vantrel
