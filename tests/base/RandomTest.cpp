/*
 * Checks the seeded generator and the shared static source: equal seeds repeat the stream, ranges
 * respect their bounds, and shapes stay within the unit circle or sphere. The bounds are tested by
 * drawing many values from fixed seeds.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantrel {
namespace {

TEST(RandomTest, SeedRepeatsTheStream) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Single values may coincide between seeds, so one difference in 100 draws is enough.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);

    Random::Seed(7);
    int32_t first = Random::Range(0, 1000000);
    std::vector<uint8_t> bytes = Random::Bytes(13);
    Random::Seed(7);
    EXPECT_EQ(first, Random::Range(0, 1000000));
    EXPECT_EQ(bytes, Random::Bytes(13));
    EXPECT_EQ(13u, bytes.size());
}

TEST(RandomTest, IntegersExcludeTheTopFloatsIncludeIt) {
    RandomGenerator g(1);
    bool sawLo = false, sawTopLess = false;
    for (int i = 0; i < 2000; ++i) {
        int32_t n = g.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        sawLo |= n == 3;
        sawTopLess |= n == 6;
        // With reversed bounds the first argument is still the included one: 7 can appear and 3
        // cannot.
        int32_t reversed = g.Range(7, 3);
        ASSERT_GT(reversed, 3);
        ASSERT_LE(reversed, 7);
        float f = g.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLo && sawTopLess);
    EXPECT_EQ(5, g.Range(5, 5));
    EXPECT_EQ(-5, g.Range(-5, -4));
    // This span does not fit in int32_t, so computing it in that type would overflow.
    int32_t wide = g.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
    EXPECT_EQ(2.5f, g.Range(2.5f, 2.5f));
}

TEST(RandomTest, ShapesStayInside) {
    RandomGenerator g(9);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(g.InsideUnitSphere().SqrLength(), 1.0f);
        ASSERT_NEAR(1.0f, g.OnUnitSphere().Length(), 1e-5f);
        ASSERT_LE(g.InsideUnitCircle().SqrLength(), 1.0f);
        float v = g.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    }
}

TEST(RandomTest, SharedSourceIsSafeAcrossThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            // No value is checked; a problem would show only as a crash, a hang or a race
            // detector's report.
            for (int i = 0; i < 5000; ++i) Random::Value();
        });
    }
    for (std::thread& t : threads) t.join();
    SUCCEED();
}

}  // namespace
}  // namespace vantrel
