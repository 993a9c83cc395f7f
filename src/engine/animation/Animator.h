#pragma once
// The animator: parameters drive state machines of clips, one per weighted layer. Content form of a
// controller:
//   parameters: [{name: Speed, type: float}, {name: Jump, type: trigger}]
//   layers:
//     - name: Base
//       states: [{name: Idle, clip: anim/Idle}, {name: Run, clip: anim/Run}]
//       transitions:
//         - {from: Idle, to: Run, when: [[Speed, greater, 0.1]]}
//         - {from: Any, to: Idle, when: [[Jump]]}
// A condition is [parameter], [parameter, not] for bools and triggers, or [parameter, greater | less |
// equals | notEqual, value]. The first state of a layer is where it starts.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace vantrel {

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0;  // the default; bools and triggers use 0 and 1
};

struct AnimatorCondition {
    enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "Any": from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

template <>
struct FieldTraits<AnimatorParameter> {
    static bool Load(const ContentNode& node, AnimatorParameter& p, LoadContext& ctx);
    static std::string ToJson(const AnimatorParameter& p);
};
template <>
struct FieldTraits<AnimatorLayer> {
    static bool Load(const ContentNode& node, AnimatorLayer& layer, LoadContext& ctx);
    static std::string ToJson(const AnimatorLayer& layer);
};

/// Parameters and layers that animators share.
class AnimatorController : public Asset {
public:
    static void Describe(Type<AnimatorController>& type);
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

/// Plays a controller on its object's hierarchy. Unknown or mismatched parameters are ignored.
class Animator : public Component {
public:
    static void Describe(Type<Animator>& type);

    void SetController(AnimatorController* controller);
    void SetFloat(const std::string& name, float value) { Set(name, ParameterType::Float, value); }
    void SetInteger(const std::string& name, int value) {
        Set(name, ParameterType::Int, static_cast<float>(value));
    }
    void SetBool(const std::string& name, bool value) { Set(name, ParameterType::Bool, value ? 1.0f : 0.0f); }
    void SetTrigger(const std::string& name) { Set(name, ParameterType::Trigger, 1); }
    void ResetTrigger(const std::string& name) { Set(name, ParameterType::Trigger, 0); }
    float GetFloat(const std::string& name) const { return Get(name, ParameterType::Float); }
    int GetInteger(const std::string& name) const { return static_cast<int>(Get(name, ParameterType::Int)); }
    bool GetBool(const std::string& name) const { return Get(name, ParameterType::Bool) != 0; }
    bool HasParameter(const std::string& name) const { return values_.count(name) != 0; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// Name of the layer's current state; empty for a layer that does not exist.
    std::string CurrentState(int layer = 0) const;
    void Play(const std::string& state, int layer = 0);

    /// Advances the state machines and poses the hierarchy; the animation module calls it each frame.
    void Advance(float deltaTime);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void Set(const std::string& name, ParameterType type, float value);
    float Get(const std::string& name, ParameterType type) const;
    bool Holds(const AnimatorCondition& c) const;
    void Reset();

    struct Value {
        ParameterType type;
        float value;
    };
    struct LayerState {
        int state = 0;
        float time = 0;
        float weight = 1;
    };
    /// The pose a property had before this animator first moved it; each frame starts from it, so
    /// that weighted layers blend over this frame's pose, not over their own last result.
    struct Rest {
        Ref<Transform> target;
        AnimationCurve::Property property;
        Vector3 value;
        Quaternion rotation;
    };
    void RestoreRest(const AnimationClip& clip);
    Ref<AnimatorController> controller;
    std::vector<Rest> rest_;
    std::unordered_map<std::string, Value> values_;
    std::vector<LayerState> layers_;
};

}  // namespace vantrel
