/*
 * Defines the small value types for points, rotations, colours and transforms, together with
 * scalar helpers in Mathf. Short operations are inline here and the longer ones are defined in
 * Math.cpp. Operators and static functions return new values, and just the compound assignments
 * and the non-const element accessors change an object in place. Defaults are usable as they
 * stand: zero vectors, no rotation, opaque black and the identity matrix. Points and directions
 * are turned by a Quaternion or by a Matrix4x4, which TRS builds from a position, a rotation and a
 * scale.
 */
#pragma once
// Vectors, rotations, colours and matrices of the game's space: left-handed, x right, y up, z forward.
// Euler angles are degrees applied z, x, y; positive yaw turns z toward x, positive pitch looks down.
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float, not the rounding step near 1. A non-negative value is below it just
// when it is zero, so it serves as a zero test and not as a tolerance.
inline constexpr float Epsilon = 1.401298e-45f;
// Expects lo <= hi. NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Values of t beyond 0..1 hold at the ends. At t = 1 rounding in b - a can leave the result a hair
// off b.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Extends past the ends: from 10 to 20 at t = 1.5 it gives 25.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// The caller keeps velocity between frames, starting at zero, and passes the same variable each
// time; a reset would make the motion jerk. A zero, negative or NaN deltaTime changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
/// Half to even, as the game rounds unless stated otherwise.
float Round(float v);
/// Rounds half to even and survives infinity and NaN (they give the int range's ends and 0).
int32_t RoundToInt(float v);
// Goes toward negative infinity, so -1.2 gives -2 where ToInt gives -1. Out-of-range and NaN input
// is handled as in ToInt.
int32_t FloorToInt(float v);
int32_t CeilToInt(float v);
/// A cast to integer that survives infinity and NaN.
int32_t ToInt(float v);
// For computed values, where the exact == of the types below is too strict.
bool Approximately(float a, float b);
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of each part with no tolerance; NaN makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths: test it against the squared
    // limit.
    float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const;
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
};

struct Vector3 {
    // The index operators count from x, so these fields must stay adjacent and in this order.
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;
    // The index must be 0, 1 or 2; it is not checked.
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    /// Zero when the length is 0.00001 or less.
    Vector3 Normalized() const;
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order decides the sign: Up x Forward is Right, and Forward x Up is Left.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies part by part, unlike Dot, which sums the products into one number.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to);
    // Positive when the turn from the first to the second follows the axis, as from Forward to
    // Right about Up.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // The default w of 1 makes a new quaternion the identity, so an unset rotation leaves things
    // unturned.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares the stored parts, so q and its negation differ here though they rotate alike. Angle
    // gives 0 for such a pair.
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Combines two turns, the right one acting first. Rounding builds up over long chains, which
    // Normalize removes.
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    /// Degrees, applied z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    /// Degrees in 0..360.
    Vector3 EulerAngles() const;
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Valid for a vertical, zero or opposite-to-up forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    // For unit quaternions this is the cosine of half the angle between them. A negative value
    // means one should be negated to blend the short way.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// Both blends take the short way.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha along with the colour, and nothing is limited to 0..1: White() * 0.5 is half
    // transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// One byte per channel, where 255 is full; the default is opaque black.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

/// Column-major: m[column * 4 + row].
struct Matrix4x4 {
    // TRS and Ortho fill in just the entries that differ from this identity, while Perspective and
    // Inverse overwrite it. Changing the default would break the first two.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Takes row before column although columns are stored together: (1, 3), the y translation, is
    // m[13].
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    bool operator==(const Matrix4x4&) const = default;
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // For positions: includes translation and divides by w. Use MultiplyVector for directions.
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Check for an all-zero result if the input may be singular, for example after a zero scale in
    // TRS.
    static Matrix4x4 Inverse(const Matrix4x4& a);
    /// OpenGL clip space: the view looks down -z and depth runs -1..1; fovDegrees is vertical.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
};

}  // namespace vantrel
