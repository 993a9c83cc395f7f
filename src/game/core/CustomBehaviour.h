#pragma once
#include "engine/scene/Component.h"

namespace vantrel {

/// A component whose creation, start and per-frame work wait for the process-wide ready flag that the
/// loading scene raises. While the flag is down its hooks do nothing, and a start missed that way is
/// not replayed.
class CustomBehaviour : public Component {
public:
    static void Describe(Type<CustomBehaviour>& type);

    /// The ready flag; nothing lowers it on a scene change.
    static bool SceneAwaked;

    /// Runs the creation stage at most once, whatever the flag.
    virtual void AwakeSafe();
    /// Runs the start stage at most once, whatever the flag; it does not run AwakeMe first.
    virtual void StartSafe();

    /// AwakeSafe on every CustomBehaviour of the active scene, inactive ones included, then raises the flag.
    static void AwakeAll();
    /// StartSafe on the same set; the flag is left alone.
    static void StartAll();

protected:
    virtual void AwakeMe() {}
    virtual void StartMe() {}
    virtual void UpdateMe() {}
    virtual void LateUpdateMe() {}

    bool AlreadyAwaked = false;
    bool AlreadyStarted = false;

    // The gates. A derived class that overrides one of them runs that hook ungated.
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
};

}  // namespace vantrel
