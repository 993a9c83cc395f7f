/*
 * Loads animator controllers from content and runs them, each layer being a state machine whose
 * current state plays a clip. The controller is a shared asset with the definitions, while an
 * Animator keeps its own parameter values and, per layer, a state index, time and weight, which
 * Reset rebuilds. Game code writes parameters through the typed setters; Advance tests them
 * against the transitions, moves the state clocks and applies the clips from the first layer to
 * the last. Before that it puts the properties of the current clips back to stored rest values, so
 * blending does not pile up over frames.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/animation/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// A missing key is not an error: out keeps the default it had, and only a value that is present
// but unreadable fails.
bool LoadText(const ContentNode* node, std::string& out, LoadContext& ctx) {
    return !node || FieldTraits<std::string>::Load(*node, out, ctx);
}

bool LoadCondition(const ContentNode& node, AnimatorCondition& c, LoadContext& ctx) {
    if (!node.IsSequence() || node.items.empty() || node.items.size() > 3)
        return ctx.Error(node, "a condition is [parameter], [parameter, not] or [parameter, mode, value]"),
               false;
    c.parameter = node.items[0].scalar;
    // A single item leaves the mode at If, so [Jump] holds while Jump is not 0.
    if (node.items.size() == 1) return true;
    const std::string& mode = node.items[1].scalar;
    using M = AnimatorCondition::Mode;
    if (mode == "not")
        c.mode = M::IfNot;
    else if (mode == "greater")
        c.mode = M::Greater;
    else if (mode == "less")
        c.mode = M::Less;
    else if (mode == "equals")
        c.mode = M::Equals;
    else if (mode == "notEqual")
        c.mode = M::NotEqual;
    else
        return ctx.Error(node.items[1], "unknown condition '" + mode + "'"), false;
    if (node.items.size() == 3) return FieldTraits<float>::Load(node.items[2], c.threshold, ctx);
    return true;
}

}  // namespace

bool FieldTraits<AnimatorParameter>::Load(const ContentNode& node, AnimatorParameter& p, LoadContext& ctx) {
    if (!node.IsMap()) return ctx.Error(node, "expected a parameter: {name, type}"), false;
    // Starts from the defaults, so keys that the node lacks leave nothing behind from an earlier
    // use of p.
    p = {};
    if (!LoadText(node.Find("name"), p.name, ctx)) return false;
    if (const ContentNode* type = node.Find("type")) {
        const std::string& t = type->scalar;
        if (t == "float")
            p.type = ParameterType::Float;
        else if (t == "int")
            p.type = ParameterType::Int;
        else if (t == "bool")
            p.type = ParameterType::Bool;
        else if (t == "trigger")
            p.type = ParameterType::Trigger;
        else
            return ctx.Error(*type, "unknown parameter type '" + t + "'"), false;
    }
    // Read after the type, which decides how the default is parsed: a bool's true becomes 1, while
    // the other types, triggers included, take a number.
    if (const ContentNode* value = node.Find("default")) {
        if (p.type == ParameterType::Bool) {
            bool b = false;
            if (!FieldTraits<bool>::Load(*value, b, ctx)) return false;
            p.value = b ? 1.0f : 0.0f;
        } else if (!FieldTraits<float>::Load(*value, p.value, ctx)) {
            return false;
        }
    }
    return true;
}

std::string FieldTraits<AnimatorParameter>::ToJson(const AnimatorParameter& p) {
    // Must keep the order of ParameterType, whose value is the index.
    static const char* names[] = {"float", "int", "bool", "trigger"};
    return "{\"name\":" + FieldText::Quote(p.name) + ",\"type\":\"" + names[static_cast<int>(p.type)] +
           "\",\"default\":" + FieldText::Number(p.value) + "}";
}

// Stops at the first error and leaves layer partly filled, so the result is only meaningful when
// this returns true.
bool FieldTraits<AnimatorLayer>::Load(const ContentNode& node, AnimatorLayer& layer, LoadContext& ctx) {
    if (!node.IsMap()) return ctx.Error(node, "expected a layer: {name, states, transitions}"), false;
    layer = {};
    if (!LoadText(node.Find("name"), layer.name, ctx)) return false;
    if (const ContentNode* w = node.Find("weight"))
        if (!FieldTraits<float>::Load(*w, layer.weight, ctx)) return false;
    if (const ContentNode* states = node.Find("states")) {
        for (const ContentNode& s : states->items) {
            AnimatorState state;
            if (!s.IsMap()) return ctx.Error(s, "expected a state: {name, clip}"), false;
            if (!LoadText(s.Find("name"), state.name, ctx)) return false;
            if (const ContentNode* clip = s.Find("clip"))
                if (!FieldTraits<Ref<AnimationClip>>::Load(*clip, state.clip, ctx)) return false;
            if (const ContentNode* speed = s.Find("speed"))
                if (!FieldTraits<float>::Load(*speed, state.speed, ctx)) return false;
            layer.states.push_back(std::move(state));
        }
    }
    if (const ContentNode* transitions = node.Find("transitions")) {
        for (const ContentNode& t : transitions->items) {
            AnimatorTransition transition;
            if (!t.IsMap()) return ctx.Error(t, "expected a transition: {from, to, when}"), false;
            if (!LoadText(t.Find("from"), transition.from, ctx) ||
                !LoadText(t.Find("to"), transition.to, ctx))
                return false;
            // Without conditions a transition fires as soon as its from state is current, because
            // there is nothing to fail.
            if (const ContentNode* when = t.Find("when")) {
                for (const ContentNode& c : when->items) {
                    AnimatorCondition condition;
                    if (!LoadCondition(c, condition, ctx)) return false;
                    transition.conditions.push_back(condition);
                }
            }
            layer.transitions.push_back(std::move(transition));
        }
    }
    return true;
}

std::string FieldTraits<AnimatorLayer>::ToJson(const AnimatorLayer& layer) {
    return "{\"name\":" + FieldText::Quote(layer.name) + ",\"weight\":" + FieldText::Number(layer.weight) +
           ",\"states\":" + std::to_string(layer.states.size()) + "}";
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Field("parameters", &AnimatorController::parameters);
    type.Field("layers", &AnimatorController::layers);
}

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::controller);
}

void Animator::OnAwake() {
    // Values and layer states are filled in before the module gets to know this animator.
    Reset();
    AnimationModule::Get().Add(*this);
}

void Animator::OnDestroy() {
    // Without a controller, Advance, Play and CurrentState return at once if they are still
    // called.
    controller = nullptr;
}

// Parameter values and states reached so far are lost, even when c is the controller already in
// use.
void Animator::SetController(AnimatorController* c) {
    controller = c;
    Reset();
}

// Copies the defaults out of the shared controller, so the setters change this animator alone.
// Each layer begins in state 0 at time 0 with its weight from the content. With no controller both
// tables stay empty, so setters change nothing and getters give 0. The stored rest poses are kept.
void Animator::Reset() {
    values_.clear();
    layers_.clear();
    AnimatorController* c = controller.Get();
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters) values_[p.name] = {p.type, p.value};
    for (const AnimatorLayer& l : c->layers) layers_.push_back({0, 0, l.weight});
}

void Animator::Set(const std::string& name, ParameterType type, float value) {
    auto it = values_.find(name);
    // The type has to match exactly: SetFloat on an Int parameter changes nothing. Values that are
    // not finite are dropped too, which keeps NaN out of the comparisons in Holds.
    if (it == values_.end() || it->second.type != type || !std::isfinite(value)) {
        Log::Debug("Animator on {}: no {} parameter '{}'", Owner().Path(), static_cast<int>(type), name);
        return;
    }
    it->second.value = value;
}

float Animator::Get(const std::string& name, ParameterType type) const {
    auto it = values_.find(name);
    return it == values_.end() || it->second.type != type ? 0.0f : it->second.value;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount() && std::isfinite(weight))
        layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

std::string Animator::CurrentState(int layer) const {
    AnimatorController* c = controller.Get();
    // The index is checked against both lists, because layers_ dates from the last Reset while the
    // shared controller may have changed since.
    if (!c || layer < 0 || layer >= LayerCount() || layer >= static_cast<int>(c->layers.size())) return {};
    const auto& states = c->layers[static_cast<size_t>(layer)].states;
    int s = layers_[static_cast<size_t>(layer)].state;
    return s >= 0 && s < static_cast<int>(states.size()) ? states[static_cast<size_t>(s)].name
                                                         : std::string();
}

// Restarts the state at time 0 even if it is already current, and keeps the layer's weight. An
// unknown name changes nothing; if two states share a name the later one wins, as the loop runs
// on.
void Animator::Play(const std::string& state, int layer) {
    AnimatorController* c = controller.Get();
    if (!c || layer < 0 || layer >= LayerCount() || layer >= static_cast<int>(c->layers.size())) return;
    const auto& states = c->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state)
            layers_[static_cast<size_t>(layer)] = {static_cast<int>(i), 0, GetLayerWeight(layer)};
}

bool Animator::Holds(const AnimatorCondition& c) const {
    auto it = values_.find(c.parameter);
    // An unknown parameter fails every mode, IfNot and NotEqual included.
    if (it == values_.end()) return false;
    float v = it->second.value;
    using M = AnimatorCondition::Mode;
    switch (c.mode) {
        case M::If:
            return v != 0;
        case M::IfNot:
            return v == 0;
        case M::Greater:
            return v > c.threshold;
        case M::Less:
            return v < c.threshold;
        case M::Equals:
            return v == c.threshold;
        case M::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// Puts each property the clip animates back to its stored value. The first time a target and
// property are met, the present value is stored and left in place; later calls write it back. An
// arm stored at height 0 and since moved to 2 returns to 0 before the next blend.
void Animator::RestoreRest(const AnimationClip& clip) {
    for (const AnimationCurve& curve : clip.Curves()) {
        Transform* t = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
        if (!t) continue;
        // Entries are per transform and property, so a clip that only rotates a transform does not
        // reset its position.
        auto it = std::find_if(rest_.begin(), rest_.end(), [&](const Rest& r) {
            return r.target.Get() == t && r.property == curve.property;
        });
        if (it == rest_.end()) {
            // One entry serves all three properties: value holds the scale or the position, and
            // rotation is read back only for rotation curves.
            rest_.push_back(
                {t, curve.property,
                 curve.property == AnimationCurve::Property::Scale ? t->LocalScale() : t->LocalPosition(),
                 t->LocalRotation()});
            continue;
        }
        if (curve.property == AnimationCurve::Property::Position)
            t->SetLocalPosition(it->value);
        else if (curve.property == AnimationCurve::Property::Scale)
            t->SetLocalScale(it->value);
        else
            t->SetLocalRotation(it->rotation);
    }
}

void Animator::Advance(float deltaTime) {
    AnimatorController* c = controller.Get();
    if (!c || !IsActiveAndEnabled()) return;
    // Keeps layers_ as long as the controller's list, which the loops below index together. The
    // price is that parameters also fall back to their defaults.
    if (layers_.size() != c->layers.size()) Reset();
    // Every layer is restored before any is applied. In a single loop, a later layer's restore
    // would wipe out what an earlier layer had just posed on the same property.
    for (size_t li = 0; li < c->layers.size(); ++li) {
        const AnimatorLayer& layer = c->layers[li];
        if (layer.states.empty()) continue;
        if (AnimationClip* clip = layer.states[static_cast<size_t>(layers_[li].state)].clip.Get())
            RestoreRest(*clip);
    }
    for (size_t li = 0; li < c->layers.size(); ++li) {
        const AnimatorLayer& layer = c->layers[li];
        LayerState& ls = layers_[li];
        if (layer.states.empty()) continue;
        const std::string& current = layer.states[static_cast<size_t>(ls.state)].name;
        // Transitions are tried in listed order and the first that holds ends the search, so a
        // layer takes at most one step per call: going from Idle through Run to a third state
        // needs two calls.
        for (const AnimatorTransition& t : layer.transitions) {
            if (t.from != "Any" && t.from != current) continue;
            // Without this, an Any transition whose condition stays true would restart its own
            // target on every call and hold its clock near 0.
            if (t.to == current && t.from == "Any") continue;
            bool all = true;
            for (const AnimatorCondition& cond : t.conditions) all = all && Holds(cond);
            if (!all) continue;
            // A transition that fires uses up the triggers it tested.
            for (const AnimatorCondition& cond : t.conditions) {
                // The values are shared by all layers, so a later layer that tests the same
                // trigger in this call already finds 0.
                auto it = values_.find(cond.parameter);
                if (it != values_.end() && it->second.type == ParameterType::Trigger) it->second.value = 0;
            }
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == t.to) ls = {static_cast<int>(i), 0, ls.weight};
            break;
        }
        const AnimatorState& state = layer.states[static_cast<size_t>(ls.state)];
        // The clock moves after the transition, so a state entered now begins one step in: a step
        // of 0.1 at speed 2 gives 0.2. It grows without limit here, and ClipTime wraps or clamps
        // it.
        ls.time += deltaTime * state.speed;
        // The first layer is applied in full whatever its weight, as the base the others blend
        // over. A state without a clip still runs its clock and transitions.
        if (AnimationClip* clip = state.clip.Get())
            clip->Apply(GetTransform(), clip->ClipTime(ls.time), li == 0 ? 1.0f : ls.weight);
    }
}

}  // namespace vantrel
