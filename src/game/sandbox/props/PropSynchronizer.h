#pragma once
// A networked sandbox prop: its parts, identity, edit right, the changes tools make and the welds
// between parts. Every change is an RPC to all, buffered, so late joiners rebuild the same prop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Collider;
class FixedJoint;
class MeshRenderer;
class PlayerGameModeController;
class QMenu_Prop;
class Rigidbody;
class Transform;
class VantrelSyncView;
class PropSynchronizer;

enum class PropType : int32_t { Prop = 0, Vehicle = 1 };
enum class PropTakeState : int32_t { Free = 0, TakedByMine = 1, TakedByOther = 2 };

/// One physical part of a prop: a rigid body with its colliders and renderers.
class PropPart : public Component {
public:
    static void Describe(Type<PropPart>& type);

    Ref<SceneObject> All;
    std::string UniqueID;
    Ref<Transform> Transform_;
    Ref<Collider> MainCollider;
    std::vector<Ref<Collider>> Colliders;
    Ref<vantrel::Rigidbody> Rigidbody;
    Ref<MeshRenderer> Renderer;
    std::vector<Ref<MeshRenderer>> Renderers;
    bool HasRenderer = true;
    Ref<PropSynchronizer> Parrent;
    bool isTrigger = false;
    bool PhysicsChanged = false;
    Ref<PropSynchronizer> Synchronizer;
    bool WeightChanged = false;
    std::string CurrentMaterial = "Default";
    bool ColorChanged = false;
    Color NewColor{1, 1, 1, 1};

    float Weight() const;
    /// Sets WeightChanged, then the mass.
    void SetWeight(float value);

    void ChangeTriggerState(bool isTrigger);
    void ChangePhysics(float dynamicFriction, float staticFriction, float newBouncy);
    void ChangeColor(Color newColor);
    void ChangeMaterial(const std::string& MaterialDB, const std::string& MaterialResourcePath);
    void ChangeScale(Vector3 newScale);
    void ChangeWeight(float newWeight);

    /// The renderers that take colour and material: `Renderers`, else the single `Renderer`.
    std::vector<MeshRenderer*> ColourRenderers() const;

private:
    void OnAwake() override;
};

/// A weld between two parts; one record serves both props.
class WeldWire {
public:
    WeldWire(PropPart* from, PropPart* to, std::vector<Ref<FixedJoint>> joints);
    Ref<PropPart> From;
    Ref<PropPart> To;
    std::vector<Ref<FixedJoint>> Joint;
    std::string UniqueID;
    /// False once a joint or an end is gone; a broken weld's remaining joints are destroyed.
    bool AliveWire();
};

/// The prop on its root object, beside the prop's view.
class PropSynchronizer : public Component {
public:
    static void Describe(Type<PropSynchronizer>& type);
    static const TypeInfo& thisType();

    vantrel::PropType PropType = vantrel::PropType::Prop;
    std::vector<std::string> PropTags{"Prop"};
    Ref<SceneObject> vehicleController;  ///< the object of the vehicle seat of a vehicle prop
    vantrel::PropTakeState PropTakeState = vantrel::PropTakeState::Free;
    Ref<PlayerGameModeController> PlayerWhoTaked;
    Ref<SceneObject> All;
    std::vector<Ref<PropPart>> PropParts;
    bool isCalculatedCenterOfMass = false;
    Vector3 localCenterOfMass{0, 0, 0};
    Ref<VantrelSyncView> RView;
    Vector3 Scale{1, 1, 1};
    Ref<Transform> PivotTransform;
    std::vector<std::shared_ptr<WeldWire>> WeldedTo;
    std::vector<std::shared_ptr<WeldWire>> WeldedFrom;
    bool Frozen = false;
    std::string UniqueGUID;
    Ref<QMenu_Prop> MyPropData;

    PropPart* FindPropPart(const std::string& UniqueID);
    bool TryFindPropPart(const std::string& UniqueID, PropPart*& part);
    uint64_t OwnerID();
    /// The edit right: the view is the local player's.
    bool ChangeAllowed();
    std::string OwnerName();
    float GetMass();
    Vector3 LocalCenterOfMass();
    Vector3 WorldCenterOfMass();
    Vector3 LocalRotatedCenterOfMass();
    VantrelSyncView* View() const;
    Vector3 Position() const;
    Quaternion Rotation() const;
    vantrel::Transform& Pivot() const;

    // Senders: all but SyncDestroy go to everyone, buffered.
    void SyncGUID(const std::string& GUID);
    void SyncTriggerState(const std::string& UniqueID, bool isTrigger);
    void SyncPhysicsChange(const std::string& UniqueID, float dynamicFriction, float staticFriction,
                           float newBouncy);
    void SyncColorChange(const std::string& UniqueID, Color newColor);
    void SyncMaterialChange(const std::string& UniqueID, const std::string& ResourcesPath);
    void SyncNewScale(const std::string& UniqueID, Vector3 NewScale);
    void SyncNewWeight(const std::string& UniqueID, float NewWeight);
    void SyncDestroy();
    void AddWeld(PropPart* From, PropPart* To);
    void ClearWeld();
    void SyncFroze(bool frozen);
    void TakeProp();
    void ReleaseProp();

    void CreateGUID();
    void DestroyProp();
    void RemoveAllWeld();
    void CheckNullWelds();
    void AddWeldWireConnectionFrom(std::shared_ptr<WeldWire> wire) { WeldedFrom.push_back(std::move(wire)); }
    void AddWeldWireConnectionTo(std::shared_ptr<WeldWire> wire) { WeldedTo.push_back(std::move(wire)); }

    // Receivers.
    void syncGUID(std::string GUID);
    void syncTriggerState(std::string UniqueID, bool isTrigger);
    void syncPhysicsChange(std::string UniqueID, float dynamicFriction, float staticFriction,
                           float newBouncy);
    void syncColorChange(std::string UniqueID, Color newColor);
    void syncMaterialChange(std::string UniqueID, std::string MaterialDB, std::string ResourcesPath);
    void syncNewScale(std::string UniqueID, Vector3 NewScale);
    void syncNewWeight(std::string UniqueID, float NewWeight);
    void syncAddWeld(uint32_t FromView, std::string FromUniqueID, uint32_t ToView, std::string ToUniqueID);
    void syncClearWeld();
    void syncFroze(bool frozen);
    void takeProp(uint64_t PlayerID);
    void releaseProp();

    /// A material path that names one of the game's own resources: no "..", no absolute path.
    static bool IsSafeResourcePath(const std::string& path);
    /// A scale every peer's physics can take: each component finite and not zero.
    static bool IsUsableScale(Vector3 scale);
    /// A mass every peer's physics can take: finite and above 0.
    static bool IsUsableMass(float mass);

private:
    void OnAwake() override;
    void OnDestroy() override;
    bool registered_ = false;
};

}  // namespace vantrel
