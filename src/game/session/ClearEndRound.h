#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace vantrel {

class VantrelSyncView;

/// Removes one scene object when the round ends, or a local one earlier after a time limit.
class ClearEndRound : public Component {
public:
    static void Describe(Type<ClearEndRound>& type);

    Ref<SceneObject> myObject;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    /// The object is a network object, removed through the network by this object's owner.
    bool networked = false;

    void Set(SceneObject* go, bool network, bool TimeLimited, float TimeToDestroy);
    /// Binds the object of that view on every peer, buffered.
    void Sync(uint32_t viewID);
    void SyncCleanUP(uint32_t viewID);
    void Clear();

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace vantrel
