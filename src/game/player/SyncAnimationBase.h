#pragma once
// Keeps a looping clip in phase across peers: the master restarts it for everyone at its next loop.
#include "engine/scene/Component.h"

namespace vantrel {

class Animation;
class VantrelSyncView;

/// A looping mover whose phase follows the master client's.
class SyncAnimationBase : public Component {
public:
    static void Describe(Type<SyncAnimationBase>& type);
    static const TypeInfo& thisType();

    void SyncRequestAnimationStart();
    void SyncAnimationStart();

    Ref<vantrel::Animation> Animation;
    float Length = 0;
    float StartTime = 0;
    Ref<VantrelSyncView> VView;
    bool HasRequest = false;

private:
    void OnAwake() override;
    void OnStart() override;
    void DoSyncAnimation();
};

}  // namespace vantrel
