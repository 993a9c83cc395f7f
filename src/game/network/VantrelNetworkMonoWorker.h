#pragma once
// The network engine's presence in the frame: a kept object for its settings, scene changes and quit,
// and an engine module that delivers the network's events and packets once a frame.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

/// Carried by "VantrelNetwork MainThreadWorker", which the engine makes when it starts.
class VantrelNetworkMonoWorker final : public Component {
public:
    static void Describe(Type<VantrelNetworkMonoWorker>&) {}

private:
    void OnAwake() override;
    void OnApplicationQuit() override;
    void SceneChanged(const std::string& scene);
};

/// Runs the main thread's share of the network before the frame's per-frame hooks.
class NetworkModule final : public EngineModule {
public:
    void ReadInput() override;
};

}  // namespace vantrel
