/*
 * Holds back the engine's hooks until SceneAwaked is raised and runs each component's creation and
 * start stage at most once. AwakeAll and StartAll drive the components already in the scene, in
 * that order; later ones pass through OnAwake and OnStart. Both routes share the two Already
 * flags, so whichever comes first wins.
 */
#include "game/core/CustomBehaviour.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

bool CustomBehaviour::SceneAwaked = false;

void CustomBehaviour::Describe(Type<CustomBehaviour>& type) {
    type.State("AlreadyAwaked", &CustomBehaviour::AlreadyAwaked);
    type.State("AlreadyStarted", &CustomBehaviour::AlreadyStarted);
}

void CustomBehaviour::OnAwake() {
    if (!SceneAwaked || AlreadyAwaked) return;
    AlreadyAwaked = true;
    AwakeMe();
}

void CustomBehaviour::OnStart() {
    if (!SceneAwaked || AlreadyStarted) return;
    // Both flags are set before the calls, so a stage that throws is not retried.
    AlreadyStarted = true;
    if (!AlreadyAwaked) {
        AlreadyAwaked = true;
        AwakeMe();
    }
    StartMe();
}

void CustomBehaviour::OnUpdate() {
    if (SceneAwaked) UpdateMe();
}

void CustomBehaviour::OnLateUpdate() {
    if (SceneAwaked) LateUpdateMe();
}

void CustomBehaviour::AwakeSafe() {
    if (AlreadyAwaked) return;
    AlreadyAwaked = true;
    AwakeMe();
}

void CustomBehaviour::StartSafe() {
    if (AlreadyStarted) return;
    AlreadyStarted = true;
    StartMe();
}

namespace {
std::vector<Ref<CustomBehaviour>> ActiveSceneBehaviours() {
    std::vector<Ref<CustomBehaviour>> found;
    // The list is complete before a stage runs, so components that a stage adds are not visited.
    // Persistent roots are left out.
    for (SceneObject* root : Runtime::Get().Roots())
        if (!root->Persistent())
            for (CustomBehaviour* c : root->GetComponentsInChildren<CustomBehaviour>(true))
                found.emplace_back(c);
    return found;
}
}  // namespace

void CustomBehaviour::AwakeAll() {
    Log::Info("Awake all");
    for (auto& c : ActiveSceneBehaviours())
        if (c) c->AwakeSafe();
    // Raised last, so hooks that fire during the loop are still held back.
    SceneAwaked = true;
}

void CustomBehaviour::StartAll() {
    Log::Info("Start all");
    for (auto& c : ActiveSceneBehaviours())
        if (c) c->StartSafe();
}

}  // namespace vantrel
