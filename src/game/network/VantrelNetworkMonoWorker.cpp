#include "game/network/VantrelNetworkMonoWorker.h"

#include "game/network/VDebug.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"

namespace vantrel {

void VantrelNetworkMonoWorker::OnAwake() {
    // Loaded here, on the main thread, before the network thread starts; never changed afterwards.
    VantrelNetworkBackground::SetDatabase(VantrelNetwork::SyncViewDatabase());
    Runtime::Get().SceneChanged.Add(this, &VantrelNetworkMonoWorker::SceneChanged);
}

void VantrelNetworkMonoWorker::OnApplicationQuit() {
    VDebug::Log("[VantrelNetworkMonoWorker] Application quit: stopping the network.");
    VantrelNetworkBackground::isPlaying = false;
    VantrelNetworkBackground::Stop();
}

void VantrelNetworkMonoWorker::SceneChanged(const std::string&) {
    VantrelNetworkBackground::SceneChanged();
}

void NetworkModule::ReadInput() {
    try {
        VantrelNetworkBackground::RunMainThreadWork();
    } catch (const std::exception& e) {
        // One packet's failure ends this frame's delivery; the rest waits for the next frame.
        VDebug::LogError(std::string("[VantrelNetworkMonoWorker] ") + e.what());
    }
}

}  // namespace vantrel
