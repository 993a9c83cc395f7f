/*
 * Loads keyframe curves from content, samples them and blends the results onto the transforms of a
 * hierarchy. Load admits keys only in time order, and Sample relies on that order for its binary
 * search. A caller turns elapsed time into clip time with ClipTime and hands it to Apply, which
 * finds each curve's target by path and mixes the sampled value into the pose already there. Since
 * Apply starts from the current pose, the order in which clips are applied can change the result.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"

namespace vantrel {

Vector3 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    // Negated so that a NaN time also ends here, with the first key's value, and never reaches the
    // search.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The tests above leave a time strictly between the first and last key, so next is never begin
    // or end and next - 1 exists. With keys at 0 and 0.5, time 0.125 gives t = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Vector3::LerpUnclamped(a.value, b.value, t);
}

bool FieldTraits<AnimationCurve>::Load(const ContentNode& node, AnimationCurve& curve, LoadContext& ctx) {
    if (!node.IsMap()) return ctx.Error(node, "expected a curve: {path, property, keys}"), false;
    curve = {};
    if (const ContentNode* path = node.Find("path"))
        if (!FieldTraits<std::string>::Load(*path, curve.path, ctx)) return false;
    if (const ContentNode* property = node.Find("property")) {
        const std::string& name = property->scalar;
        if (name == "position")
            curve.property = AnimationCurve::Property::Position;
        else if (name == "rotation")
            curve.property = AnimationCurve::Property::Rotation;
        else if (name == "scale")
            curve.property = AnimationCurve::Property::Scale;
        else
            return ctx.Error(*property, "unknown property '" + name + "' (position, rotation or scale)"),
                   false;
    }
    const ContentNode* keys = node.Find("keys");
    if (!keys || !keys->IsSequence())
        return ctx.Error(node, "a curve needs keys: [[time, x, y, z], ...]"), false;
    for (const ContentNode& key : keys->items) {
        float values[4];
        if (!FieldText::LoadFloats(key, values, 4, ctx)) return false;
        // Equal times pass, so a curve can jump from one value to another at a single moment.
        if (!curve.keys.empty() && values[0] < curve.keys.back().time)
            return ctx.Error(key, "keys must be in time order"), false;
        curve.keys.push_back({values[0], {values[1], values[2], values[3]}});
    }
    return true;
}

std::string FieldTraits<AnimationCurve>::ToJson(const AnimationCurve& curve) {
    // Indexed by the value of Property, so the names must keep the order of that enum.
    static const char* names[] = {"position", "rotation", "scale"};
    std::string keys;
    for (const Keyframe& k : curve.keys) {
        float v[4] = {k.time, k.value.x, k.value.y, k.value.z};
        keys += (keys.empty() ? "" : ",") + FieldText::Floats(v, 4);
    }
    return "{\"path\":" + FieldText::Quote(curve.path) + ",\"property\":\"" +
           names[static_cast<int>(curve.property)] + "\",\"keys\":[" + keys + "]}";
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Field("length", &AnimationClip::length);
    type.Field("loop", &AnimationClip::loop);
    type.Field("curves", &AnimationClip::curves);
}

float AnimationClip::ClipTime(float elapsed) const {
    if (!(length > 0) || !std::isfinite(elapsed)) return 0;
    // Floor makes negative times wrap forward: with length 2, -0.5 becomes -0.5 + 2 = 1.5.
    if (loop) return elapsed - std::floor(elapsed / length) * length;
    return std::clamp(elapsed, 0.0f, length);
}

void AnimationClip::Apply(Transform& root, float time, float weight) const {
    // The unclamped lerps below rely on this clamp; a weight that is not finite counts as 0.
    weight = Mathf::Clamp01(std::isfinite(weight) ? weight : 0.0f);
    if (weight <= 0) return;
    for (const AnimationCurve& curve : curves) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target) continue;  // a clip made for another hierarchy moves what it finds
        Vector3 v = curve.Sample(time);
        switch (curve.property) {
            case AnimationCurve::Property::Position:
                target->SetLocalPosition(Vector3::LerpUnclamped(target->LocalPosition(), v, weight));
                break;
            case AnimationCurve::Property::Rotation:
                target->SetLocalRotation(
                    Quaternion::Slerp(target->LocalRotation(), Quaternion::Euler(v), weight));
                break;
            case AnimationCurve::Property::Scale:
                target->SetLocalScale(Vector3::LerpUnclamped(target->LocalScale(), v, weight));
                break;
        }
    }
}

}  // namespace vantrel
