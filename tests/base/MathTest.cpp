/*
 * Pins down the numeric conventions of the math types: rounding, angle wrapping, axis directions,
 * rotation order and clip space. Many cases feed in zero, infinite, parallel or opposite vectors,
 * where a plain formula would divide by zero or have no unique answer. Vectors are compared per
 * axis and rotations through their dot product, because different quaternions and Euler triples
 * can describe the same turn.
 */
#include "base/Math.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantrel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The tolerance is absolute and applies to each axis; a NaN component fails, since no comparison
// with NaN holds.
void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
    EXPECT_NEAR(expected.z, actual.z, tolerance) << "z";
}

// The same rotation whichever sign the quaternion carries.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot is the cosine of half the angle between them, so 1e-5 lets
    // through a difference of about half a degree. Both inputs must have unit length for this to
    // mean anything.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " "
        << b.w;
}

TEST(Mathf, RoundsHalfToEvenAndCastsSurviveInfinity) {
    struct Case {
        float in;
        float round;
        int32_t roundToInt, floorToInt, ceilToInt, toInt;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    // Ties go to the even neighbour, so 1.5 and 2.5 both round to 2. The last column truncates
    // toward zero, which turns -1.5 into -1 where floor gives -2. Values beyond int32_t, such as
    // 1e10, clamp to the nearest limit.
    const Case cases[] = {
        {0.5f, 0, 0, 0, 1, 0},
        {1.5f, 2, 2, 1, 2, 1},
        {2.5f, 2, 2, 2, 3, 2},
        {-0.5f, -0.0f, 0, -1, 0, 0},
        {-1.5f, -2, -2, -2, -1, -1},
        {-2.5f, -2, -2, -3, -2, -2},
        {2.4f, 2, 2, 2, 3, 2},
        {2.6f, 3, 3, 2, 3, 2},
        {1e10f, 1e10f, kMax, kMax, kMax, kMax},
        {-1e10f, -1e10f, kMin, kMin, kMin, kMin},
        {kInf, kInf, kMax, kMax, kMax, kMax},
        {-kInf, -kInf, kMin, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Compared with ==, so the -0.0f row accepts a zero of either sign.
        EXPECT_EQ(c.round, Mathf::Round(c.in));
        EXPECT_EQ(c.roundToInt, Mathf::RoundToInt(c.in));
        EXPECT_EQ(c.floorToInt, Mathf::FloorToInt(c.in));
        EXPECT_EQ(c.ceilToInt, Mathf::CeilToInt(c.in));
        EXPECT_EQ(c.toInt, Mathf::ToInt(c.in));
    }
    // NaN stays out of the table because it never equals itself. Round passes it through, while
    // the integer conversions turn it into 0.
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_EQ(0, Mathf::RoundToInt(kNaN));
    EXPECT_EQ(0, Mathf::ToInt(kNaN));
}

TEST(Mathf, AnglesAndSteps) {
    // The result is the signed short way from the first angle to the second: 10 to 350 is -20, not
    // 340.
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10, 350));
    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350, 10));
    // The short way from 350 to 10 is +20, and a quarter of it gives 355.
    EXPECT_FLOAT_EQ(355.0f, Mathf::LerpAngle(350, 10, 0.25f));
    EXPECT_FLOAT_EQ(1.5f, Mathf::Repeat(-0.5f, 2.0f));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(2, 6, 3));
    // Equal ends leave a range of zero to divide by; the answer is 0.
    EXPECT_FLOAT_EQ(0.0f, Mathf::InverseLerp(2, 2, 3));
    EXPECT_FLOAT_EQ(1.5f, Mathf::MoveTowards(1, 5, 0.5f));
    // Only 0.2 remains, less than the step, so the value lands on the target instead of passing
    // it.
    EXPECT_FLOAT_EQ(5.0f, Mathf::MoveTowards(4.8f, 5, 0.5f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Infinity minus infinity is NaN, so a check on the difference alone would fail here.
    EXPECT_TRUE(Mathf::Approximately(kInf, kInf));
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0, velocity = 0;
    // 300 steps of 1/60 make five seconds against a smooth time of 0.3. The velocity is passed
    // back in on each call, so it must live outside the loop.
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(10.0f, value, 1e-3f);
    EXPECT_EQ(3.0f, Mathf::SmoothDamp(3, 10, velocity, 0.3f, 0));  // a paused frame changes nothing
}

TEST(Vector3Test, NormalisedKeepsZeroInfinityAndNaNMeaning) {
    ExpectNear({0, 0.6f, 0.8f}, Vector3(0, 3, 4).Normalized());
    // A length of 0.00001 still counts as zero, while 0.00002 below is scaled up to a unit vector.
    EXPECT_EQ(Vector3::Zero(), Vector3(0.00001f, 0, 0).Normalized());
    EXPECT_EQ(Vector3::Zero(), Vector3::Zero().Normalized());
    ExpectNear({1, 0, 0}, Vector3(0.00002f, 0, 0).Normalized());
    // Dividing by an infinite length would give NaN on x; the infinite axis has to win instead.
    ExpectNear({1, 0, 0}, Vector3(kInf, 5, 0).Normalized());
    EXPECT_TRUE(std::isnan(Vector3(kNaN, 0, 0).Normalized().x));
    EXPECT_EQ(Vector2(), Vector2(0, 0.000001f).Normalized());
}

TEST(Vector3Test, Operations) {
    ExpectNear({0, 0, 1}, Vector3::Cross(Vector3::Right(), Vector3::Up()));  // left-handed reading
    EXPECT_FLOAT_EQ(90.0f, Vector3::Angle(Vector3::Right(), Vector3::Forward()));
    // A zero vector has no direction, and the angle is then 0 rather than NaN.
    EXPECT_FLOAT_EQ(0.0f, Vector3::Angle(Vector3::Zero(), Vector3::Forward()));
    EXPECT_FLOAT_EQ(-90.0f, Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()));
    // The second vector is not of unit length, and its length must not scale the result. This part
    // and the one on the plane below add up to the input {1, 5, 0}.
    ExpectNear({1, 0, 0}, Vector3::Project({1, 5, 0}, {2, 0, 0}));
    ExpectNear({0, 5, 0}, Vector3::ProjectOnPlane({1, 5, 0}, {2, 0, 0}));
    ExpectNear({1, 1, 0}, Vector3::Reflect({1, -1, 0}, Vector3::Up()));
    ExpectNear({0, 3, 0}, Vector3::ClampMagnitude({0, 10, 0}, 3));
    ExpectNear({0, 0, 2}, Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2));
    ExpectNear({0, 0, 10}, Vector3::MoveTowards({0, 0, 9}, {0, 0, 10}, 2));
    // The factor 2 is clamped to 1; without that the result would be z = 20.
    ExpectNear({0, 0, 10}, Vector3::Lerp({0, 0, 0}, {0, 0, 10}, 2));
}

TEST(QuaternionTest, YawTurnsForwardTowardRightAndPitchLooksDown) {
    ExpectNear({1, 0, 0}, Quaternion::Euler(0, 90, 0) * Vector3::Forward());
    ExpectNear({0, -1, 0}, Quaternion::Euler(90, 0, 0) * Vector3::Forward());
    ExpectNear({0, 1, 0}, Quaternion::Euler(0, 0, 90) * Vector3::Right());
    // z first, then x, then y.
    Quaternion combined = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the product is written y, x, z to apply z
    // first.
    Quaternion stepwise = Quaternion::AngleAxis(40, Vector3::Up()) *
                          Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(50, Vector3::Forward());
    ExpectSameRotation(stepwise, combined);
}

TEST(QuaternionTest, EulerRoundTripsIn0To360) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30}, {-10, -20, -30}, {80, 170, 260},
                             {300, 45, 0}, {0, 359, 0},  {89, 10, 20},    {271, 0, 5}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The range is half open: a full turn must come back as 0, not 360.
            EXPECT_LT(back[i], 360.0f);
        }
        // Rotations are compared instead of angles, since an input of -10 comes back as 350.
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(back));
    }
    ExpectNear({10, 20, 30}, Quaternion::Euler(10, 20, 30).EulerAngles(), 1e-3f);
    ExpectNear({350, 340, 330}, Quaternion::Euler(-10, -20, -30).EulerAngles(), 1e-3f);
    // Straight down: the yaw survives, the roll folds into it.
    Vector3 down = Quaternion::Euler(90, 30, 0).EulerAngles();
    // Sine is nearly flat at 90 degrees, where an error of 1e-7 already stands for about 0.026
    // degrees; the wider tolerance leaves room for that.
    ExpectNear({90, 30, 0}, down, 0.05f);
    EXPECT_EQ(Vector3(0, 0, 0), Quaternion(0, 0, 0, 0).EulerAngles());
}

TEST(QuaternionTest, LookRotationHandlesEdgeVectors) {
    struct Case {
        Vector3 forward, up;
    };
    // Besides ordinary directions, the cases have forward parallel or opposite to up, a zero up
    // and a very short forward. In the parallel ones the cross product of the two is zero and
    // gives no side axis.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 2, 3}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},
        {{0, -1, 0}, {0, 1, 0}}, {{0, -5, 0}, {0, 0, 0}}, {{1, 0, 0}, {1, 0, 0}},  {{0, 1e-3f, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-5f);
        // Only forward is checked, because an up hint parallel to it leaves the roll undetermined.
        ExpectNear(c.forward.Normalized(), q * Vector3::Forward());
    }
    ExpectSameRotation(Quaternion::Euler(90, 0, 0), Quaternion::LookRotation(Vector3::Down()));
    ExpectSameRotation(Quaternion::Euler(-90, 0, 0), Quaternion::LookRotation(Vector3::Up()));
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), Quaternion::LookRotation(Vector3::Back()));
    EXPECT_EQ(Quaternion::Identity(), Quaternion::LookRotation(Vector3::Zero()));
    // The up hint is kept where it can be.
    ExpectNear({0, 1, 0}, Quaternion::LookRotation({1, 0, 1}) * Vector3::Up());
}

TEST(QuaternionTest, FromToRotationHandlesEdgeVectors) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors have no unique axis to turn about. They are tried along x, y, z and a
    // slanted line, so that a single fixed fallback axis would be parallel to one of them.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}},   {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -3, 0}},
        {{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {-1, -2, -3}}, {{0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << " " << c.from.y << " " << c.from.z);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-5f);
        // Checks where the vector ends up, not which axis was used, since any perpendicular one is
        // valid for a half turn.
        ExpectNear(c.to.Normalized(), q * c.from.Normalized());
    }
    EXPECT_EQ(Quaternion::Identity(), Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()));
}

TEST(QuaternionTest, BlendsTakeTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    // Negating all four parts keeps the rotation but flips the sign of its dot with a. One of the
    // two targets therefore needs its sign turned before blending, or the midpoint of 10 and 350
    // would be 180 instead of 0.
    Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    for (Quaternion target : {b, flipped}) {
        ExpectSameRotation(Quaternion::Euler(0, 0, 0), Quaternion::Slerp(a, target, 0.5f));
        ExpectSameRotation(Quaternion::Euler(0, 0, 0), Quaternion::Lerp(a, target, 0.5f));
    }
    // A quarter of 120 is 30; a normalised linear blend would reach only about 27.8.
    ExpectSameRotation(Quaternion::Euler(0, 30, 0),
                       Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.25f));
    EXPECT_NEAR(20.0f, Quaternion::Angle(a, b), 1e-3f);
    ExpectSameRotation(Quaternion::Euler(0, 15, 0),
                       Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 15));
    ExpectSameRotation(Quaternion::Euler(0, 90, 0),
                       Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 100));
}

TEST(QuaternionTest, ZeroQuaternionIsHarmless) {
    Quaternion zero{0, 0, 0, 0};
    ExpectNear({1, 2, 3}, zero * Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::Identity(), Quaternion::Normalize(zero));
    EXPECT_EQ(zero, Quaternion::Inverse(zero));
    Quaternion blended = Quaternion::Slerp(zero, zero, 0.5f);
    EXPECT_FALSE(std::isnan(blended.x) || std::isnan(blended.w));
    blended = Quaternion::Lerp(zero, Quaternion::Identity(), 0.5f);
    // The halfway sum is {0, 0, 0, 0.5}, which passes only if Lerp normalises its result.
    ExpectSameRotation(Quaternion::Identity(), blended);
}

TEST(Matrix4x4Test, TrsInverseAndPoints) {
    Quaternion rotation = Quaternion::Euler(10, 70, -20);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 3, 4});
    Vector3 p{0.5f, -1, 2};
    // Scale acts first, then rotation, then translation: p becomes {1, -3, 8} before it is turned
    // and moved. MultiplyVector below leaves out the translation.
    ExpectNear(Vector3(1, 2, 3) + rotation * Vector3::Scale(p, {2, 3, 4}), m.MultiplyPoint(p));
    ExpectNear(rotation * Vector3::Scale(p, {2, 3, 4}), m.MultiplyVector(p));
    ExpectNear(p, Matrix4x4::Inverse(m).MultiplyPoint(m.MultiplyPoint(p)));
    Matrix4x4 identity = m * Matrix4x4::Inverse(m);
    // A default matrix is the identity, so it serves as the expected value.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(Matrix4x4().m[i], identity.m[i], 1e-5f);
    // A zero scale on y makes the determinant zero; the inverse is then all zeros instead of
    // infinities.
    Matrix4x4 singular = Matrix4x4::TRS({}, Quaternion::Identity(), {1, 0, 1});
    for (float v : Matrix4x4::Inverse(singular).m) EXPECT_EQ(0.0f, v);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear({0, 0, -1}, p.MultiplyPoint({0, 0, -1}));
    ExpectNear({0, 0, 1}, p.MultiplyPoint({0, 0, -100}), 1e-3f);
    // With a 90 degree vertical field and aspect 2, the view at distance 1 reaches 1 up and 2
    // sideways, so this is the near corner. The camera looks along -z; near maps to -1 and far to
    // 1.
    ExpectNear({1, 1, -1}, p.MultiplyPoint({2, 1, -1}));
    Matrix4x4 o = Matrix4x4::Ortho(0, 1280, 0, 720, -1, 1);
    ExpectNear({-1, -1, 0}, o.MultiplyPoint({0, 0, 0}));
    ExpectNear({1, 1, 0}, o.MultiplyPoint({1280, 720, 0}));
}

}  // namespace
}  // namespace vantrel
