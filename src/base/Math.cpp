/*
 * Does the scalar, vector, rotation, colour and matrix arithmetic that is too long to sit inline
 * in the header. Nothing here keeps state between calls; SmoothDamp alone writes to an argument,
 * the velocity its caller holds. Angles come in and go out in degrees, while the quaternion code
 * works in radians and mostly in double, rounding to float at the end. Rotations built from axes
 * or blended pass through NormalizedOrSame, because the product and vector operators assume unit
 * length and do not check it. Degenerate input such as a zero axis tends to give a neutral result,
 * like the identity rotation.
 */
#include "base/Math.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace vantrel {

// ---- Mathf ----

namespace Mathf {

// Works for a descending range too: from 20 to 10, the value 15 gives -5 / -10 = 0.5. An empty
// range would divide by zero, so it gives 0.
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// The target itself is returned once it is within reach, so repeated calls settle on it exactly
// instead of stepping back and forth across it. A negative maxDelta fails that test and moves
// away: from 2 toward 5 with -1 gives 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Floor rather than fmod makes negative input wrap upward: -30 over 360 is -30 - (-1 * 360) = 330.
// The clamp catches rounding that would land just outside the range.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The result lies above -180 and up to 180, with an exact half turn counted as positive. From 350
// to 10 the raw difference is -340, which wraps to 20; from 10 to 350 it is 340, which becomes
// -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped back into one turn: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A critically damped spring, integrated with a polynomial fit of exp(-x) so it stays stable for
    // any frame time.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when the caller passes a zero or negative smoothing time.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance the spring sees is what limits the speed. With the default infinite
    // maxSpeed the limit is infinite and the clamp changes nothing.
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    // The real target is kept aside because the next line moves target to the limited distance
    // from current; the overshoot test must use the real one.
    float goal = target;
    target = current - change;
    // Needs the old velocity, as does the line after it, so velocity may be overwritten only once
    // temp is known.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (result > goal)) {
        // Velocity is computed from the already corrected result, so it becomes zero and the next
        // call starts from rest.
        result = goal;
        velocity = (result - goal) / deltaTime;
    }
    return result;
}

// A tie goes to the even neighbour: 2.5 stays at 2, 3.5 goes to 4 and -2.5 goes to -2. The floor
// of -2.5 is -3, which is odd, so one is added.
float Round(float v) {
    if (!std::isfinite(v)) return v;
    float lower = std::floor(v);
    float fraction = v - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// The range tests must come before the cast, since converting an out-of-range float to an integer
// is undefined in C++. They compare with 2^31 because the largest int32_t has no exact float form.
// In range the cast drops the fraction, so -2.7 gives -2.
int32_t ToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t RoundToInt(float v) {
    return ToInt(Round(v));
}
int32_t FloorToInt(float v) {
    return ToInt(std::floor(v));
}
int32_t CeilToInt(float v) {
    return ToInt(std::ceil(v));
}

// The tolerance grows with the larger operand: near 1000 it is about 0.001, near 1 about 0.000001.
// The equality test comes first because two equal infinities would otherwise subtract to NaN and
// compare as different.
bool Approximately(float a, float b) {
    if (a == b) return true;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace Mathf

// ---- Vectors ----

namespace {
// Lengths up to this are treated as having no direction. The zero vector returned for them is
// exact, which lets the quaternion builders test for it with ==.
constexpr float kNormaliseFloor = 0.00001f;

// An infinite vector points where its infinite parts point; without this the division gives NaN.
Vector3 DirectionOfInfinite(Vector3 v) {
    // Each infinite part counts as 1 or -1 and finite parts as 0, so (inf, 5, -inf) becomes (1, 0,
    // -1) divided by the root of 2.
    Vector3 d;
    for (int i = 0; i < 3; ++i) d[i] = std::isinf(v[i]) ? (v[i] > 0 ? 1.0f : -1.0f) : 0.0f;
    return d / d.Length();
}
}  // namespace

Vector2 Vector2::Normalized() const {
    float length = Length();
    if (length <= kNormaliseFloor) return {};
    if (std::isinf(length)) {
        // Borrows the 3D helper with z at 0, which adds nothing to the direction.
        Vector3 d = DirectionOfInfinite({x, y, 0});
        return {d.x, d.y};
    }
    return *this / length;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::Normalized() const {
    float length = Length();
    // Written so that NaN falls through and stays NaN.
    if (length <= kNormaliseFloor) return Zero();
    if (std::isinf(length)) return DirectionOfInfinite(*this);
    return *this / length;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 delta = target - current;
    float sqr = delta.SqrLength();
    // The sign test on maxDelta matters because squaring loses the sign: without it a step of -5
    // would snap to a target 3 away instead of backing off. The zero test avoids dividing by a
    // zero length below.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDelta;
}

// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) gives 6 / 4 = 1.5, hence (3, 0, 0). The guard catches a squared length of zero, including one
// that underflowed.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

// With a zero normal Project gives zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

// The normal must have unit length, as it is not normalised here. Direction (1, -1, 0) against (0,
// 1, 0) has a dot of -1, which gives (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrLength();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // The product of two squared lengths can overflow or vanish in float, so it is taken in
    // double.
    double denominator = std::sqrt(double(from.SqrLength()) * double(to.SqrLength()));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN.
    double cosine = std::clamp(double(Dot(from, to)) / denominator, -1.0, 1.0);
    return float(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

// The sign tells which side of the axis the cross product falls on: from forward to right about up
// is +90, and the reverse is -90. When the cross product is square to the axis the angle stays
// positive.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

// Compares part by part, so the result can mix both inputs. A comparison with NaN is false and
// picks b's part, which makes the argument order matter for NaN.
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// ---- Quaternions ----

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Leaves the result unnormalised. A factor of -1 gives the same rotation with every part negated,
// which the blends use to pick the shorter path.
Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Leaves a (near) zero quaternion as it is: it is a legal value and has no direction to keep.
Quaternion NormalizedOrSame(Quaternion q) {
    float length = std::sqrt(Quaternion::Dot(q, q));
    return length < 1e-20f ? q : Scaled(q, 1.0f / length);
}

// A rotation whose columns are the given orthonormal axes.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    double m00 = right.x, m01 = up.x, m02 = forward.x;
    double m10 = right.y, m11 = up.y, m12 = forward.y;
    double m20 = right.z, m21 = up.z, m22 = forward.z;
    double trace = m00 + m11 + m22;
    double x, y, z, w;
    // In each branch s is four times the component being solved, and the others are divided by it.
    // Picking a branch where that component is large keeps s away from zero. A half turn about y
    // has the diagonal (-1, 1, -1), so w is 0 and the first branch could not be used; the m11
    // branch gets s = 4 and y = 1.
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return NormalizedOrSame({float(x), float(y), float(z), float(w)});
}

// Leaves t unclamped, so values outside 0..1 carry on along the same arc; the callers decide on
// limits.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Quaternion::Dot(a, b);
    if (dot < 0) {  // the short way round
        b = Scaled(b, -1.0f);
        dot = -dot;
    }
    double wa, wb;
    // For nearly equal rotations the sine nears zero and the division loses precision or fails, so
    // straight-line weights are used. The normalisation at the end restores the length.
    if (dot > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(dot, 1.0));
        double sine = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return NormalizedOrSame(Sum(Scaled(a, float(wa)), Scaled(b, float(wb))));
}

// Keeps the result at 0 or above and below 360: fmod leaves -90 negative, and adding a turn gives
// 270. A tiny negative angle plus 360 can round to exactly 360 in float, which the last line turns
// into 0.
float WrapDegrees(double degrees) {
    float d = float(std::fmod(degrees, 360.0));
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

// The right operand acts first: (a * b) * v is the same turn as a * (b * v). Swapping the operands
// gives a different rotation in general.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(u x v) + 2u x (u x v): a zero quaternion leaves the vector as it is.
    Vector3 u{x, y, z};
    // The factor 2 is folded in here so both later terms can share t. The formula is a pure
    // rotation for a unit quaternion; any other nonzero length distorts the vector.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half its angle, hence the 0.5. A yaw of 90 gives
    // y = w = 0.7071, which turns forward into right.
    double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    Quaternion qx{float(std::sin(hx)), 0, 0, float(std::cos(hx))};
    Quaternion qy{0, float(std::sin(hy)), 0, float(std::cos(hy))};
    Quaternion qz{0, 0, float(std::sin(hz)), float(std::cos(hz))};
    return qy * qx * qz;  // z first, then x, then y
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Normalising first lets a scaled quaternion give the same angles; a zero one skips this and
    // ends up with three zero angles.
    if (length > 0) qx /= length, qy /= length, qz /= length, qw /= length;
    // The rotation matrix entries that the z, x, y order exposes.
    double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
    double m12 = 2 * (qy * qz - qw * qx);
    double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
    // This is the size of the cosine of the pitch, so it cannot be negative and the pitch is found
    // between -90 and 90 before wrapping. Angles may therefore come back in another form:
    // Euler(100, 0, 0) reads back as about (80, 180, 180), the same rotation.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll and yaw are one; give it all to yaw.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

// The axis may have any length, since it is normalised first; one too short to have a direction
// gives no rotation.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    double half = degrees * kDegToRad * 0.5;
    float s = float(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, float(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // In this left-handed space up x forward is right. The given up is a hint: it fixes the roll
    // but need not be square to forward.
    Vector3 right = Vector3::Cross(up, f).Normalized();
    // Forward along up (or no up): fall back to world up, then, for a vertical forward, to world right
    // so that looking straight down is a plain pitch of 90 degrees.
    if (right == Vector3::Zero()) right = Vector3::Cross(Vector3::Up(), f).Normalized();
    // For a straight-down forward both cross products vanish and right becomes (1, 0, 0); the true
    // up below then comes out as (0, 0, 1).
    if (right == Vector3::Zero()) right = Vector3::Right();
    // Both inputs are unit length and at right angles, so this needs no normalising. The order
    // forward x right matters, as the reverse would point down.
    Vector3 trueUp = Vector3::Cross(f, right);
    return FromAxes(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float dot = Vector3::Dot(a, b);
    // Nearly parallel directions are treated as equal and give no turn.
    if (dot >= 1.0f - 1e-6f) return Identity();
    if (dot <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis square to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // When `from` itself runs along world right the first cross product vanishes, and world up
        // is certain to be off that line.
        if (axis.SqrLength() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + dot is 1 + cos(angle); their ratio is the
    // tangent of half the angle, so normalising gives the half-angle form without trigonometry. At
    // 90 degrees both are 1 and become 0.7071. Near 180 both vanish, which is why opposite
    // directions are handled earlier.
    return NormalizedOrSame({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    // Rotations are unit quaternions, whose inverse is the conjugate; this keeps zero as zero.
    return {-q.x, -q.y, -q.z, q.w};
}

// Unlike NormalizedOrSame, this replaces a zero quaternion with the identity.
Quaternion Quaternion::Normalize(Quaternion q) {
    float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) return Identity();
    return Scaled(q, 1.0f / length);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negation are the same rotation, so the sign is dropped; the cap keeps
    // acos in range.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees count as none, and RotateTowards relies on this zero
    // to finish on its target.
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return float(std::acos(dot) * 2.0 * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends along the straight line and then normalises. It is cheaper than Slerp, but the turning
// speed is not constant in t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = Scaled(b, -1.0f);
    return NormalizedOrSame(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

// Turns the allowed angle into a blend fraction: 30 of 90 degrees gives t = 1/3. The zero test
// avoids dividing by zero, and the cap at 1 prevents passing the target. A negative limit gives a
// negative t and turns away.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// ---- Colours ----

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- Matrices ----

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
              a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
              a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Affine matrices give a w of exactly 1 and skip the division; a projection needs it to bring
    // the point into clip range.
    return w == 1.0f ? r : r / w;
}

// Leaves out the translation column and the bottom row, so directions and offsets are turned and
// scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The first three columns are the rotated, scaled axes, which amounts to scaling first, then
// rotating, then moving. The bottom row keeps the identity values that r starts with.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 axes[3] = {rotation * Vector3::Right() * scale.x, rotation * Vector3::Up() * scale.y,
                       rotation * Vector3::Forward() * scale.z};
    Matrix4x4 r;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) r(row, column) = axes[column][row];
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    // Cofactors in double; a singular matrix gives all zeros.
    const float* m = a.m;
    // Holds the cofactors before division, in the same column-major order as m. Each product
    // starts with a cast, so the whole term is computed in double.
    double inv[16];
    inv[0] = double(m[5]) * m[10] * m[15] - double(m[5]) * m[11] * m[14] - double(m[9]) * m[6] * m[15] +
             double(m[9]) * m[7] * m[14] + double(m[13]) * m[6] * m[11] - double(m[13]) * m[7] * m[10];
    inv[4] = -double(m[4]) * m[10] * m[15] + double(m[4]) * m[11] * m[14] + double(m[8]) * m[6] * m[15] -
             double(m[8]) * m[7] * m[14] - double(m[12]) * m[6] * m[11] + double(m[12]) * m[7] * m[10];
    inv[8] = double(m[4]) * m[9] * m[15] - double(m[4]) * m[11] * m[13] - double(m[8]) * m[5] * m[15] +
             double(m[8]) * m[7] * m[13] + double(m[12]) * m[5] * m[11] - double(m[12]) * m[7] * m[9];
    inv[12] = -double(m[4]) * m[9] * m[14] + double(m[4]) * m[10] * m[13] + double(m[8]) * m[5] * m[14] -
              double(m[8]) * m[6] * m[13] - double(m[12]) * m[5] * m[10] + double(m[12]) * m[6] * m[9];
    inv[1] = -double(m[1]) * m[10] * m[15] + double(m[1]) * m[11] * m[14] + double(m[9]) * m[2] * m[15] -
             double(m[9]) * m[3] * m[14] - double(m[13]) * m[2] * m[11] + double(m[13]) * m[3] * m[10];
    inv[5] = double(m[0]) * m[10] * m[15] - double(m[0]) * m[11] * m[14] - double(m[8]) * m[2] * m[15] +
             double(m[8]) * m[3] * m[14] + double(m[12]) * m[2] * m[11] - double(m[12]) * m[3] * m[10];
    inv[9] = -double(m[0]) * m[9] * m[15] + double(m[0]) * m[11] * m[13] + double(m[8]) * m[1] * m[15] -
             double(m[8]) * m[3] * m[13] - double(m[12]) * m[1] * m[11] + double(m[12]) * m[3] * m[9];
    inv[13] = double(m[0]) * m[9] * m[14] - double(m[0]) * m[10] * m[13] - double(m[8]) * m[1] * m[14] +
              double(m[8]) * m[2] * m[13] + double(m[12]) * m[1] * m[10] - double(m[12]) * m[2] * m[9];
    inv[2] = double(m[1]) * m[6] * m[15] - double(m[1]) * m[7] * m[14] - double(m[5]) * m[2] * m[15] +
             double(m[5]) * m[3] * m[14] + double(m[13]) * m[2] * m[7] - double(m[13]) * m[3] * m[6];
    inv[6] = -double(m[0]) * m[6] * m[15] + double(m[0]) * m[7] * m[14] + double(m[4]) * m[2] * m[15] -
             double(m[4]) * m[3] * m[14] - double(m[12]) * m[2] * m[7] + double(m[12]) * m[3] * m[6];
    inv[10] = double(m[0]) * m[5] * m[15] - double(m[0]) * m[7] * m[13] - double(m[4]) * m[1] * m[15] +
              double(m[4]) * m[3] * m[13] + double(m[12]) * m[1] * m[7] - double(m[12]) * m[3] * m[5];
    inv[14] = -double(m[0]) * m[5] * m[14] + double(m[0]) * m[6] * m[13] + double(m[4]) * m[1] * m[14] -
              double(m[4]) * m[2] * m[13] - double(m[12]) * m[1] * m[6] + double(m[12]) * m[2] * m[5];
    inv[3] = -double(m[1]) * m[6] * m[11] + double(m[1]) * m[7] * m[10] + double(m[5]) * m[2] * m[11] -
             double(m[5]) * m[3] * m[10] - double(m[9]) * m[2] * m[7] + double(m[9]) * m[3] * m[6];
    inv[7] = double(m[0]) * m[6] * m[11] - double(m[0]) * m[7] * m[10] - double(m[4]) * m[2] * m[11] +
             double(m[4]) * m[3] * m[10] + double(m[8]) * m[2] * m[7] - double(m[8]) * m[3] * m[6];
    inv[11] = -double(m[0]) * m[5] * m[11] + double(m[0]) * m[7] * m[9] + double(m[4]) * m[1] * m[11] -
              double(m[4]) * m[3] * m[9] - double(m[8]) * m[1] * m[7] + double(m[8]) * m[3] * m[5];
    inv[15] = double(m[0]) * m[5] * m[10] - double(m[0]) * m[6] * m[9] - double(m[4]) * m[1] * m[10] +
              double(m[4]) * m[2] * m[9] + double(m[8]) * m[1] * m[6] - double(m[8]) * m[2] * m[5];
    // Reuses the first row of cofactors against the first column of the matrix, so the determinant
    // costs four more products.
    double det =
        double(m[0]) * inv[0] + double(m[1]) * inv[4] + double(m[2]) * inv[8] + double(m[3]) * inv[12];
    Matrix4x4 r;
    // Also catches infinite or NaN entries. The test is for exactly zero, so a nearly singular
    // matrix still goes through and gives very large values.
    if (det == 0.0 || !std::isfinite(det)) {
        std::fill(std::begin(r.m), std::end(r.m), 0.0f);
        return r;
    }
    for (int i = 0; i < 16; ++i) r.m[i] = float(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    // OpenGL clip space: the camera looks down -z and depth runs -1..1.
    float cot = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // A new matrix is the identity; its 1 at (3, 3) would otherwise stay and be added to w.
    std::fill(std::begin(r.m), std::end(r.m), 0.0f);
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    // With near 1 and far 3 these two entries are -2 and -3. A point at z = -1 gives depth -1 with
    // w = 1, and one at z = -3 gives 3 with w = 3, hence 1. The planes must differ.
    r(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Makes w equal to -z, the distance ahead of the camera, so the later division shrinks distant
    // things.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    Matrix4x4 r;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0: with x from 0 to 800
    // the scale is 0.0025 and the shift -1, so 800 lands on 1. Opposite bounds must differ. The
    // bottom row stays as in the identity, so w is 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

}  // namespace vantrel
