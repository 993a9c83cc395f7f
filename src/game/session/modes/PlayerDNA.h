#pragma once
// Traces: who last used a dropped weapon, a heal station or a charge, and who killed a corpse. A trace
// lives 30 s; the master removes it for everyone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

class PlayerOnServer_Main;
class VantrelSyncView;

/// The trace an object carries: a damage record of its last user, removed by the master after a while.
class PlayerDNA : public Component {
public:
    static void Describe(Type<PlayerDNA>& type);

    Ref<VantrelSyncView> VView;
    AttackerInfo LastUser;
    bool hasDNA = false;
    float TimeToDelete = 30;  // seconds
    /// Engine time at which this peer received the trace, and when its life ends.
    float DNA_StartTime = 0;
    float DNA_DeadTime = 0;

    virtual const TypeInfo& thisType() const;
    /// The master's removal, sent to everyone.
    virtual void DeleteDNA();
    /// Leaves the local player's trace.
    virtual void UpdateDNA_ToMe();
    virtual void UpdateDNA_ToOther(AttackerInfo info);
    virtual void SyncDNA(AttackerInfo info);
    virtual void SyncedDNA() {}
    virtual void SyncedDNA_Remove() {}
    virtual void SyncDNA_Remove();
    /// On the master: the trace's life starts again from now.
    virtual void StartDelete();

    /// The view of the carrier, its own or its parent's.
    VantrelSyncView* View() const;
    /// The trace record of a hit collider's object: a corpse's through its link, else the object's own.
    static PlayerDNA* OfObject(SceneObject& object);
};

/// A corpse's record: the killer's trace, the dead player's name, its tokens and whether it was found.
class DeadPlayer_Info : public PlayerDNA {
public:
    static void Describe(Type<DeadPlayer_Info>& type);

    std::string ThisPlayerName;
    bool Body_Identified = false;
    std::vector<std::string> AdditiveBodyData;

    const TypeInfo& thisType() const override;
    /// Nobody leaves a trace on a corpse.
    void UpdateDNA_ToMe() override {}
    /// The record stays for the corpse panel once the trace has expired.
    void SyncDNA_Remove() override;

    void SyncAdditiveData(std::vector<std::string> Data);
    void syncAdditiveData(std::vector<std::string> Data);
    /// The same message carrying one token, or none.
    void syncAdditiveDataOne(std::string Data);
    void syncAdditiveDataNone();
    /// Whether a token equals (`Full`) or contains `Token`; `FindedData` is the first match, or the last
    /// with `Last`.
    bool BodyContains(const std::string& Token, std::string& FindedData, bool Last, bool Full) const;
    /// Identifies the body for everyone and names the finder in chat; once per body.
    void IdentifyBody();
    void SyncBodyIdentified();
    void SyncBodyFound(uint64_t finder);

    /// The dying owner's step: the body's tokens and the killer's trace onto the new corpse.
    static void SetCorpseData(SceneObject& ragdoll, const std::vector<std::string>& tokens,
                              const AttackerInfo& trace);
    /// The registered record of the dead player, the corpse view's owner; none once that player left.
    PlayerOnServer_Main* DeadPlayer() const;

private:
    void OnStart() override;
    /// Completes an identification whose dead player's record had not come yet.
    void RetryIdentified();
    /// Registers the dead player's record as identified; false while that record is not known.
    bool ApplyIdentified();
    float identifyGiveUp_ = 0;
};

/// On a corpse's collider: the corpse record it belongs to.
class ToDeadPlayerDNA : public Component {
public:
    static void Describe(Type<ToDeadPlayerDNA>& type);
    Ref<DeadPlayer_Info> DNA;

private:
    void OnAwake() override;
};

}  // namespace vantrel
