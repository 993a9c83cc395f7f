#pragma once
// Several transforms sent together, and the player body's form that also carries look and walk input.
#include <vector>

#include "engine/scene/Component.h"
#include "game/player/SyncRecords.h"

namespace vantrel {

class VantrelSyncView;
class SyncTransformListed;
class MouseLock;
class Controller;
class WeaponController;
struct PlayerData;

/// A list of member transforms replicated in one message per tick.
class SyncTransformList : public Component {
public:
    static void Describe(Type<SyncTransformList>& type);
    virtual const TypeInfo& thisType() const;

    virtual bool AreWeNeedReSync();
    virtual void NoUpdate();
    virtual void DoSyncTransform();
    /// Receiver of "syncTransform".
    virtual void syncTransform(std::vector<TransformContainer> containers);
    virtual void OnPlayerConnected(const PlayerData& player);

    std::vector<Ref<SyncTransformListed>> SyncTransforms;
    std::vector<TransformContainer> Containers;
    float UpdateRate = 0.1f;
    Ref<VantrelSyncView> VView;
    bool NeedReSync = false;
    bool ReSyncNow = false;
    bool lastSyncedUnreliable = false;

    bool IsOwner() const;

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void StartUp();
    /// A received array has one pose per member; another count is logged.
    bool FitsMembers(const std::vector<TransformContainer>& containers) const;
    void BecomeOwner();
    void MasterSwitched(const PlayerData& newMaster);
    bool ticking_ = false;
    bool subscribed_ = false;
};

/// The player body's list: its transforms plus the look and walk input that drive the remote body.
class SyncPlayerData : public SyncTransformList {
public:
    static void Describe(Type<SyncPlayerData>& type);
    const TypeInfo& thisType() const override;

    bool AreWeNeedReSync() override;
    void DoSyncTransform() override;
    void OnPlayerConnected(const PlayerData& player) override;
    /// Receiver of "syncTransformWithData".
    void syncTransformWithData(std::vector<TransformContainer> containers,
                               AdditiveDataContainer additiveData);

    Ref<MouseLock> YMouseLock;
    Ref<vantrel::Controller> PlayerController;
    Ref<vantrel::WeaponController> WeaponController;
    AdditiveDataContainer AdditiveData;
    bool NeedReSyncOwn = false;

protected:
    void StartUp() override;
};

}  // namespace vantrel
