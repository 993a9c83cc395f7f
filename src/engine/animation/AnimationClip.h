#pragma once
// Keyframe clips that move the transforms of a hierarchy, and their content form:
//   name: Wave
//   length: 1
//   loop: true
//   curves:
//     - {path: Arm/Hand, property: rotation, keys: [[0, 0, 0, 0], [0.5, 0, 0, 45], [1, 0, 0, 0]]}
// A key is the time followed by the value; rotations are Euler degrees.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

namespace vantrel {

class Transform;

struct Keyframe {
    float time = 0;
    Vector3 value;
};

/// One animated property of one transform, found by its path below the animated object.
struct AnimationCurve {
    enum class Property : uint8_t { Position, Rotation, Scale };
    std::string path;
    Property property = Property::Position;
    std::vector<Keyframe> keys;  // by time
    /// Linear between keys, held before the first and after the last.
    Vector3 Sample(float time) const;
};

template <>
struct FieldTraits<AnimationCurve> {
    static bool Load(const ContentNode& node, AnimationCurve& curve, LoadContext& ctx);
    static std::string ToJson(const AnimationCurve& curve);
};

/// A clip: curves over `length` seconds, looping or held at the end.
class AnimationClip : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    float Length() const { return length; }
    bool Loops() const { return loop; }
    const std::vector<AnimationCurve>& Curves() const { return curves; }
    void SetLength(float value) { length = value; }
    void SetLoop(bool value) { loop = value; }
    void AddCurve(AnimationCurve curve) { curves.push_back(std::move(curve)); }
    /// Clip time for a time since the clip began.
    float ClipTime(float elapsed) const;
    /// Poses the hierarchy under `root` at clip time `time`, blended over its pose by `weight`.
    void Apply(Transform& root, float time, float weight) const;

private:
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

}  // namespace vantrel
