/*
 * Keeps one sandbox prop the same for every player: its parts, look, physics, welds and who holds
 * it. A tool calls a Change method on a part, the part passes it with its UniqueID to the prop's
 * Sync method, and that sends an RPC whose lower-case receiver makes the change. Most senders
 * therefore alter nothing themselves, and receivers check what arrives before applying it. A weld
 * is one WeldWire shared by the props at both ends, so both must drop it when its joint goes.
 * Outside a sandbox room the prop fills in its links but does not register.
 */
#include "game/sandbox/props/PropSynchronizer.h"

#include <algorithm>
#include <cmath>

#include "base/Guid.h"
#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GamemodeDB.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/GamePackets.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

// ---- PropPart --------------------------------------------------------------------------------------

void PropPart::Describe(Type<PropPart>& type) {
    // The registered names are not always the member names: "Transform" stands for Transform_ and
    // "Collider" for MainCollider. Renaming a member need not change its string.
    type.Field("All", &PropPart::All);
    type.Field("UniqueID", &PropPart::UniqueID);
    type.Field("Transform", &PropPart::Transform_);
    type.Field("Collider", &PropPart::MainCollider);
    type.Field("Colliders", &PropPart::Colliders);
    type.Field("Rigidbody", &PropPart::Rigidbody);
    type.Field("Renderer", &PropPart::Renderer);
    type.Field("Renderers", &PropPart::Renderers);
    type.Field("HasRenderer", &PropPart::HasRenderer);
    type.Field("Parrent", &PropPart::Parrent);
    type.Field("isTrigger", &PropPart::isTrigger);
    type.Field("Synchronizer", &PropPart::Synchronizer);
    type.State("PhysicsChanged", &PropPart::PhysicsChanged);
    type.State("WeightChanged", &PropPart::WeightChanged);
    type.State("CurrentMaterial", &PropPart::CurrentMaterial);
    type.State("ColorChanged", &PropPart::ColorChanged);
    type.State("NewColor", &PropPart::NewColor);
}

void PropPart::OnAwake() {
    // A template may leave the links to the part's own object unsaid.
    if (!All) All = Ref<SceneObject>(&Owner());
    if (!Transform_) Transform_ = Ref<Transform>(&Owner().GetTransform());
    if (!MainCollider) MainCollider = Ref<Collider>(Owner().GetComponent<Collider>());
    // Searches upwards, so several parts of one prop can share a single body. The vantrel:: prefix
    // is needed because the member Rigidbody hides the type.
    if (!Rigidbody) Rigidbody = Ref<vantrel::Rigidbody>(Owner().GetComponentInParent<vantrel::Rigidbody>());
    // Looked up only if the template names no renderers at all; a filled Renderers list takes
    // precedence in ColourRenderers.
    if (!Renderer && Renderers.empty()) Renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
    if (!Synchronizer) Synchronizer = Ref<PropSynchronizer>(Owner().GetComponentInParent<PropSynchronizer>());
}

float PropPart::Weight() const {
    return Rigidbody ? Rigidbody->Mass() : 0.f;
}

// Marks the change even when the part has no body to carry the mass. Parts that share a body each
// set the same mass on it; the values do not add up.
void PropPart::SetWeight(float value) {
    WeightChanged = true;
    if (Rigidbody) Rigidbody->SetMass(value);
}

// The list wins over the single Renderer: once Renderers has entries, Renderer is ignored, even if
// all of those entries are dead and the result is empty.
std::vector<MeshRenderer*> PropPart::ColourRenderers() const {
    std::vector<MeshRenderer*> out;
    if (!Renderers.empty()) {
        for (const Ref<MeshRenderer>& r : Renderers)
            if (r) out.push_back(r.Get());
    } else if (Renderer) {
        out.push_back(Renderer.Get());
    }
    return out;
}

// Only asks for the change. The part itself is altered in syncTriggerState when the RPC runs, and
// a part without a synchronizer ignores the call. The Change methods below follow the same path.
void PropPart::ChangeTriggerState(bool trigger) {
    if (Synchronizer) Synchronizer->SyncTriggerState(UniqueID, trigger);
}
void PropPart::ChangePhysics(float dynamicFriction, float staticFriction, float newBouncy) {
    if (Synchronizer) Synchronizer->SyncPhysicsChange(UniqueID, dynamicFriction, staticFriction, newBouncy);
}
void PropPart::ChangeColor(Color newColor) {
    if (HasRenderer && Synchronizer) Synchronizer->SyncColorChange(UniqueID, newColor);
}
// The first argument is unused; the resource path alone identifies the material.
void PropPart::ChangeMaterial(const std::string&, const std::string& MaterialResourcePath) {
    if (HasRenderer && Synchronizer) Synchronizer->SyncMaterialChange(UniqueID, MaterialResourcePath);
}
void PropPart::ChangeScale(Vector3 newScale) {
    if (Synchronizer) Synchronizer->SyncNewScale(UniqueID, newScale);
}
void PropPart::ChangeWeight(float newWeight) {
    if (Synchronizer) Synchronizer->SyncNewWeight(UniqueID, newWeight);
}

// ---- WeldWire --------------------------------------------------------------------------------------

static std::string OwnerText(PropPart* part) {
    if (!part || !part->Synchronizer) return "0";
    return std::to_string(part->Synchronizer->OwnerID());
}

WeldWire::WeldWire(PropPart* from, PropPart* to, std::vector<Ref<FixedJoint>> joints)
    : From(from), To(to), Joint(std::move(joints)) {
    // Joins owner and part id of both ends in order: part "a" of owner 7 welded to part "b" of
    // owner 9 gives "7a9b". The reverse weld gives "9b7a", so the text depends on direction.
    UniqueID = OwnerText(from) + (from ? from->UniqueID : "") + OwnerText(to) + (to ? to->UniqueID : "");
}

// More than a test: if one joint is gone, the remaining joints of the wire are destroyed too, so a
// half-broken weld does not keep holding. With its joints intact, the wire still needs both parts
// alive.
bool WeldWire::AliveWire() {
    for (const Ref<FixedJoint>& joint : Joint)
        if (!joint) {
            for (const Ref<FixedJoint>& other : Joint)
                if (other) Runtime::Get().Destroy(*other);
            return false;
        }
    return From && To;
}

// ---- PropSynchronizer ------------------------------------------------------------------------------

void PropSynchronizer::Describe(Type<PropSynchronizer>& type) {
    type.Field("PropType", &PropSynchronizer::PropType);
    type.Field("PropTags", &PropSynchronizer::PropTags);
    type.Field("vehicleController", &PropSynchronizer::vehicleController);
    type.Field("All", &PropSynchronizer::All);
    type.Field("PropParts", &PropSynchronizer::PropParts);
    type.Field("RView", &PropSynchronizer::RView);
    type.Field("PivotTransform", &PropSynchronizer::PivotTransform);
    type.Field("MyPropData", &PropSynchronizer::MyPropData);
    type.State("PropTakeState", &PropSynchronizer::PropTakeState);
    type.State("Scale", &PropSynchronizer::Scale);
    type.State("Frozen", &PropSynchronizer::Frozen);
    type.State("UniqueGUID", &PropSynchronizer::UniqueGUID);
    // The senders name these methods as RPC targets, so a new receiver has to be registered here
    // as well.
    type.Rpc<&PropSynchronizer::syncGUID>("syncGUID");
    type.Rpc<&PropSynchronizer::syncTriggerState>("syncTriggerState");
    type.Rpc<&PropSynchronizer::syncPhysicsChange>("syncPhysicsChange");
    type.Rpc<&PropSynchronizer::syncColorChange>("syncColorChange");
    type.Rpc<&PropSynchronizer::syncMaterialChange>("syncMaterialChange");
    type.Rpc<&PropSynchronizer::syncNewScale>("syncNewScale");
    type.Rpc<&PropSynchronizer::syncNewWeight>("syncNewWeight");
    type.Rpc<&PropSynchronizer::DestroyProp>("DestroyProp");
    type.Rpc<&PropSynchronizer::syncAddWeld>("syncAddWeld");
    type.Rpc<&PropSynchronizer::syncClearWeld>("syncClearWeld");
    type.Rpc<&PropSynchronizer::syncFroze>("syncFroze");
    type.Rpc<&PropSynchronizer::takeProp>("takeProp");
    type.Rpc<&PropSynchronizer::releaseProp>("releaseProp");
    type.Action("SyncDestroy", &PropSynchronizer::SyncDestroy);
    type.Action("ClearWeld", &PropSynchronizer::ClearWeld);
    type.Action("SyncFroze", &PropSynchronizer::SyncFroze);
}

const TypeInfo& PropSynchronizer::thisType() {
    return TypeRegistry::Of<PropSynchronizer>();
}

// True only when connected and the current mode is the sandbox; a missing mode record counts as
// no.
static bool InSandboxRoom() {
    if (!Virtual::onServer()) return false;
    GamemodeDB* mode = Virtual::getGamemode();
    return mode && mode->GamemodeType == GamemodeType::Sandbox;
}

void PropSynchronizer::OnAwake() {
    if (!All) All = Ref<SceneObject>(&Owner());
    if (!PivotTransform) PivotTransform = Ref<Transform>(&Owner().GetTransform());
    if (!RView) RView = Ref<VantrelSyncView>(Owner().GetComponent<VantrelSyncView>());
    if (!MyPropData) MyPropData = Ref<QMenu_Prop>(Owner().GetComponent<QMenu_Prop>());
    // The argument true is meant to take in parts on inactive objects. Parts listed by the
    // template are used as they are, without a search.
    if (PropParts.empty())
        for (PropPart* part : Owner().GetComponentsInChildren<PropPart>(true)) PropParts.emplace_back(part);
    // Props also exist outside the sandbox. There the component switches itself off before it
    // registers or asks for a GUID.
    if (!InSandboxRoom()) {
        SetEnabled(false);
        return;
    }
    if (Gamemode_Sandbox* mode = Gamemode_Sandbox::instance()) {
        // Appending keeps the list in order of creation, which TryFindProp relies on when it
        // searches from the back for the newest prop.
        mode->AllPropsOnTheServer.emplace_back(this);
        if (RView && RView->IsMine()) mode->MyPropsOnTheServer.emplace_back(this);
        registered_ = true;
    }
    // Only the owner creates a GUID, so the copies do not compete. The one-second delay leaves
    // time for an existing GUID to arrive first, for example from a load; CreateGUID then finds it
    // set and does nothing.
    if (RView && RView->IsMine()) CallAfter(1.f, &PropSynchronizer::CreateGUID);
    Scale = Pivot().LocalScale();
}

void PropSynchronizer::OnDestroy() {
    if (!RView) return;
    Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
    if (!mode) return;
    // Removes this prop and, in the same pass, entries whose prop is already gone.
    auto drop = [this](std::vector<Ref<PropSynchronizer>>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const Ref<PropSynchronizer>& p) { return !p || p.Get() == this; }),
                   list.end());
    };
    drop(mode->AllPropsOnTheServer);
    drop(mode->MyPropsOnTheServer);
}

// Falls back to the prop's own transform, so callers need no null check.
Transform& PropSynchronizer::Pivot() const {
    return PivotTransform ? *PivotTransform : Owner().GetTransform();
}

// Returns the first part with this id, so ids must be unique within a prop. Dead parts are logged
// and skipped rather than ending the search.
PropPart* PropSynchronizer::FindPropPart(const std::string& UniqueID) {
    for (const Ref<PropPart>& part : PropParts) {
        if (!part) {
            Log::Write(Log::Level::Error, "PropSynchronizer FindPropPart prop is null!");
            continue;
        }
        if (part->UniqueID == UniqueID) return part.Get();
    }
    return nullptr;
}

bool PropSynchronizer::TryFindPropPart(const std::string& UniqueID, PropPart*& part) {
    part = FindPropPart(UniqueID);
    return part != nullptr;
}

uint64_t PropSynchronizer::OwnerID() {
    return RView ? RView->PlayerID() : 0;
}

// Only the owning player's copy may change the prop directly; without a view nobody may.
bool PropSynchronizer::ChangeAllowed() {
    return RView && RView->IsMine();
}

std::string PropSynchronizer::OwnerName() {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* player = loader ? loader->GetPlayerByOwnerID(OwnerID()) : nullptr;
    return player ? player->GamemodeName() : std::string();
}

// Reads the first part only. This matches syncNewWeight, which gives the same mass to every part.
float PropSynchronizer::GetMass() {
    if (PropParts.empty() || !PropParts[0] || !PropParts[0]->Rigidbody) return 0.f;
    return PropParts[0]->Rigidbody->Mass();
}

// Averages the centres of mass of the parts' bodies, each counted equally whatever its mass.
// Bodies at world x 2 and 4 give 3; with an unrotated, unscaled pivot at x 1, the stored local
// point is 2. It is computed once and kept in pivot space, so it follows the prop as it moves, but
// later changes to the parts do not alter it.
Vector3 PropSynchronizer::LocalCenterOfMass() {
    if (!isCalculatedCenterOfMass) {
        Vector3 sum{0, 0, 0};
        int count = 0;
        for (const Ref<PropPart>& part : PropParts) {
            if (!part || !part->Rigidbody) continue;
            sum = sum + part->Rigidbody->WorldCenterOfMass();
            ++count;
        }
        // Without any body the pivot's own position is used, which becomes the local origin and
        // avoids dividing by zero.
        const Vector3 mean = count ? sum * (1.f / static_cast<float>(count)) : Pivot().Position();
        localCenterOfMass = Pivot().InverseTransformPoint(mean);
        isCalculatedCenterOfMass = true;
    }
    return localCenterOfMass;
}

Vector3 PropSynchronizer::WorldCenterOfMass() {
    return Pivot().TransformPoint(LocalCenterOfMass());
}

// The offset from pivot to centre of mass along the world axes, with the prop's current rotation
// and scale already applied.
Vector3 PropSynchronizer::LocalRotatedCenterOfMass() {
    return WorldCenterOfMass() - Pivot().Position();
}

VantrelSyncView* PropSynchronizer::View() const {
    return RView.Get();
}
Vector3 PropSynchronizer::Position() const {
    return Pivot().Position();
}
Quaternion PropSynchronizer::Rotation() const {
    return Pivot().Rotation();
}

// ---- senders ---------------------------------------------------------------------------------------

void PropSynchronizer::SyncGUID(const std::string& GUID) {
    if (RView) RView->RPC<&PropSynchronizer::syncGUID>(thisType(), RpcTarget::AllBuffered, GUID);
}
void PropSynchronizer::SyncTriggerState(const std::string& UniqueID, bool trigger) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncTriggerState>(thisType(), RpcTarget::AllBuffered, UniqueID,
                                                        trigger);
}
void PropSynchronizer::SyncPhysicsChange(const std::string& UniqueID, float dynamicFriction,
                                         float staticFriction, float newBouncy) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncPhysicsChange>(thisType(), RpcTarget::AllBuffered, UniqueID,
                                                         dynamicFriction, staticFriction, newBouncy);
}
void PropSynchronizer::SyncColorChange(const std::string& UniqueID, Color newColor) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncColorChange>(thisType(), RpcTarget::AllBuffered, UniqueID,
                                                       newColor);
}
// The single blank fills the second parameter of syncMaterialChange, which the receiver does not
// read.
void PropSynchronizer::SyncMaterialChange(const std::string& UniqueID, const std::string& ResourcesPath) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncMaterialChange>(thisType(), RpcTarget::AllBuffered, UniqueID,
                                                          std::string(" "), ResourcesPath);
}
void PropSynchronizer::SyncNewScale(const std::string& UniqueID, Vector3 NewScale) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncNewScale>(thisType(), RpcTarget::AllBuffered, UniqueID, NewScale);
}
void PropSynchronizer::SyncNewWeight(const std::string& UniqueID, float NewWeight) {
    if (RView)
        RView->RPC<&PropSynchronizer::syncNewWeight>(thisType(), RpcTarget::AllBuffered, UniqueID, NewWeight);
}

// The owner destroys the prop at once. Anyone else asks the owner's copy to do it, and DestroyProp
// checks ownership again when the request arrives.
void PropSynchronizer::SyncDestroy() {
    if (ChangeAllowed()) {
        DestroyProp();
        return;
    }
    if (RView) RView->RPC<&PropSynchronizer::DestroyProp>(thisType(), RpcTarget::Owner);
}

void PropSynchronizer::AddWeld(PropPart* From, PropPart* To) {
    // A joint with one body at both ends holds nothing and only confuses the solver.
    if (!From || !To || From == To) return;
    // Treats A to B and B to A as the same weld, so a second request for a pair this prop already
    // holds adds no second joint. Both lists are searched because this prop may be at either end.
    auto same = [&](const std::shared_ptr<WeldWire>& w) {
        return w &&
               ((w->From.Get() == From && w->To.Get() == To) || (w->From.Get() == To && w->To.Get() == From));
    };
    if (std::any_of(WeldedFrom.begin(), WeldedFrom.end(), same) ||
        std::any_of(WeldedTo.begin(), WeldedTo.end(), same))
        return;
    PropSynchronizer* fromProp = From->Synchronizer.Get();
    PropSynchronizer* toProp = To->Synchronizer.Get();
    if (!RView || !fromProp || !toProp || !fromProp->RView || !toProp->RView) return;
    // Pointers mean nothing on another machine, so each end travels as the view id of its prop
    // plus the id of the part inside it.
    RView->RPC<&PropSynchronizer::syncAddWeld>(thisType(), RpcTarget::AllBuffered, fromProp->RView->ViewID(),
                                               From->UniqueID, toProp->RView->ViewID(), To->UniqueID);
}

void PropSynchronizer::ClearWeld() {
    if (RView) RView->RPC<&PropSynchronizer::syncClearWeld>(thisType(), RpcTarget::AllBuffered);
}

// Makes the bodies kinematic here, on the owner's copy, and then sends the flag; syncFroze only
// records it. The props at the other end of this prop's welds are switched too, since a loose
// neighbour would pull at the joint. It reaches one weld far: with A welded to B and B to C,
// freezing A also stops B but not C.
void PropSynchronizer::SyncFroze(bool frozen) {
    if (!ChangeAllowed()) return;
    auto freezeProp = [frozen](PropSynchronizer* prop, const char* log) {
        if (!prop) return;
        for (const Ref<PropPart>& part : prop->PropParts) {
            // The number in the log text tells which weld list and which end the dead part came
            // from.
            if (!part) {
                Log::Write(Log::Level::Error, log);
                continue;
            }
            if (part->Rigidbody) part->Rigidbody->SetKinematic(frozen);
        }
    };
    for (const auto& weld : WeldedFrom) {
        if (!weld || !weld->From || !weld->To) continue;
        freezeProp(weld->From->Synchronizer.Get(), "PropSynchronizer SyncFroze propPart 1 is null!");
        freezeProp(weld->To->Synchronizer.Get(), "PropSynchronizer SyncFroze propPart 2 is null!");
    }
    for (const auto& weld : WeldedTo) {
        if (!weld || !weld->From || !weld->To) continue;
        freezeProp(weld->From->Synchronizer.Get(), "PropSynchronizer SyncFroze propPart 3 is null!");
        freezeProp(weld->To->Synchronizer.Get(), "PropSynchronizer SyncFroze propPart 4 is null!");
    }
    // Needed for a prop without welds, which the two loops above do not touch. Repeating it for a
    // welded prop does no harm, as the same value is set again.
    freezeProp(this, "PropSynchronizer SyncFroze propPart 5 is null!");
    if (RView) RView->RPC<&PropSynchronizer::syncFroze>(thisType(), RpcTarget::AllBuffered, frozen);
}

void PropSynchronizer::TakeProp() {
    PlayerOnServer_Main* me = PlayerOnServer_Main::myPlayer.Get();
    // Sends 0 when there is no local player record, since the receivers identify the holder by
    // this id.
    if (RView)
        RView->RPC<&PropSynchronizer::takeProp>(thisType(), RpcTarget::AllBuffered,
                                                me ? me->PlayerID : uint64_t{0});
}

void PropSynchronizer::ReleaseProp() {
    if (RView) RView->RPC<&PropSynchronizer::releaseProp>(thisType(), RpcTarget::AllBuffered);
}

void PropSynchronizer::CreateGUID() {
    // An existing GUID is kept, because saved wires may refer to the prop by it.
    if (!UniqueGUID.empty()) return;
    SyncGUID(Guid::New().ToText());
}

void PropSynchronizer::DestroyProp() {
    if (!ChangeAllowed()) return;
    // The welds must go first: clearing them is itself an RPC through RView, which the next call
    // destroys.
    RemoveAllWeld();
    Virtual::Destroy(RView.Get());
}

void PropSynchronizer::RemoveAllWeld() {
    // Skips the RPC for a prop that has no welds.
    if (!WeldedFrom.empty() || !WeldedTo.empty()) ClearWeld();
}

// Rebuilds both lists with only the wires that still hold. AliveWire also destroys the leftover
// joints of a broken wire, so this call can change the scene and not just the lists.
void PropSynchronizer::CheckNullWelds() {
    auto rebuild = [](std::vector<std::shared_ptr<WeldWire>>& list, const char* log) {
        std::vector<std::shared_ptr<WeldWire>> kept;
        for (auto& weld : list) {
            if (!weld) {
                Log::Write(Log::Level::Error, log);
                continue;
            }
            if (weld->AliveWire()) kept.push_back(weld);
        }
        list = std::move(kept);
    };
    rebuild(WeldedFrom, "PropSynchronizer CheckNullWelds weld 1 is null!");
    rebuild(WeldedTo, "PropSynchronizer CheckNullWelds weld 2 is null!");
}

// ---- receivers -------------------------------------------------------------------------------------

void PropSynchronizer::syncGUID(std::string GUID) {
    UniqueGUID = std::move(GUID);
}

void PropSynchronizer::syncTriggerState(std::string UniqueID, bool trigger) {
    PropPart* part = FindPropPart(UniqueID);
    if (!part) {
        Log::Write(Log::Level::Error, "PropSynchronizer syncTriggerState part is null!");
        return;
    }
    // Stored on the part even when it has no main collider to switch.
    part->isTrigger = trigger;
    if (part->MainCollider) part->MainCollider->SetTrigger(trigger);
}

// The part id is ignored: friction and bounce apply to the whole prop, to the main collider and
// the extra colliders of every live part.
void PropSynchronizer::syncPhysicsChange(std::string, float dynamicFriction, float staticFriction,
                                         float newBouncy) {
    const PhysicsMaterial material{dynamicFriction, staticFriction, newBouncy};
    for (const Ref<PropPart>& part : PropParts) {
        if (!part) {
            Log::Write(Log::Level::Error, "PropSynchronizer syncPhysicsChange prop is null!");
            continue;
        }
        if (part->MainCollider) part->MainCollider->SetMaterial(material);
        for (const Ref<Collider>& c : part->Colliders)
            if (c) c->SetMaterial(material);
        part->PhysicsChanged = true;
    }
}

void PropSynchronizer::syncColorChange(std::string UniqueID, Color newColor) {
    PropPart* part = FindPropPart(UniqueID);
    if (!part) return;
    const std::vector<MeshRenderer*> renderers = part->ColourRenderers();
    if (renderers.empty()) return;
    for (MeshRenderer* r : renderers) r->SetColor(newColor);
    // Recorded only after at least one renderer took the colour, so the flag means that NewColor
    // is really shown.
    part->ColorChanged = true;
    part->NewColor = newColor;
}

// Accepts relative paths that do not climb out of their folder. Empty texts, a leading slash or
// backslash, a drive prefix such as "C:" and any ".." segment are refused.
bool PropSynchronizer::IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    std::size_t start = 0;
    // Compares whole segments: "a/../b" is split into "a", ".." and "b" and is refused, while
    // "a..b/c" passes. After the last segment find returns npos, which min turns into the length;
    // start then lies past the end and the loop stops.
    while (start <= normal.size()) {
        const std::size_t end = std::min(normal.find('/', start), normal.size());
        if (normal.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Each axis must be finite and not zero, as a zero axis would flatten the prop and leave no
// inverse for its transform. Negative values pass and mirror it.
bool PropSynchronizer::IsUsableScale(Vector3 s) {
    for (float v : {s.x, s.y, s.z})
        if (!std::isfinite(v) || v == 0.f) return false;
    return true;
}

bool PropSynchronizer::IsUsableMass(float mass) {
    // NaN already fails the comparison with zero; the finite test is what keeps out infinity.
    return std::isfinite(mass) && mass > 0.f;
}

void PropSynchronizer::syncMaterialChange(std::string UniqueID, std::string, std::string ResourcesPath) {
    PropPart* part = FindPropPart(UniqueID);
    if (!part) {
        Log::Write(Log::Level::Error, "PropSynchronizer syncMaterialChange prop is null!");
        return;
    }
    const std::vector<MeshRenderer*> renderers = part->ColourRenderers();
    if (renderers.empty()) return;
    // The path comes from a peer or a save file: only the game's own sandbox materials are taken.
    if (!IsSafeResourcePath(ResourcesPath)) return;
    auto* record = Resources::Load<Sandbox_Material>(ResourcesPath);
    if (!record) return;
    std::shared_ptr<Material> material = record->MyMaterial();
    // Everything that can fail has been checked by now, so a refused change leaves renderers and
    // fields as they were.
    if (!material) return;
    for (MeshRenderer* r : renderers) r->SetSharedMaterial(material);
    part->CurrentMaterial = ResourcesPath;
    // The new material replaces an earlier recolouring, so the part no longer counts as painted.
    // NewColor keeps its old value and means something only while ColorChanged is set.
    part->ColorChanged = false;
}

// Scales the pivot and with it the whole prop, so the part id is ignored. A refused scale leaves
// both the transform and the stored Scale untouched.
void PropSynchronizer::syncNewScale(std::string, Vector3 NewScale) {
    if (!IsUsableScale(NewScale)) return;
    Pivot().SetLocalScale(NewScale);
    Scale = NewScale;
}

// Applies to every live part whatever id was sent, after the mass has been checked once.
void PropSynchronizer::syncNewWeight(std::string, float NewWeight) {
    if (!IsUsableMass(NewWeight)) return;
    for (const Ref<PropPart>& part : PropParts) {
        if (!part) {
            Log::Write(Log::Level::Error, "PropSynchronizer syncNewWeight prop is null!");
            continue;
        }
        part->SetWeight(NewWeight);
    }
}

void PropSynchronizer::syncAddWeld(uint32_t FromView, std::string FromUniqueID, uint32_t ToView,
                                   std::string ToUniqueID) {
    // The views are looked up on this machine and may be missing, for instance when one prop has
    // already been destroyed. The weld is then logged and dropped.
    VantrelSyncView* from = VantrelSyncView::Find(FromView);
    VantrelSyncView* to = VantrelSyncView::Find(ToView);
    if (!from || !to) {
        Log::Write(Log::Level::Error,
                   std::string("PropSynchronizer syncAddWeld some of view is null fromView=") +
                       (from ? "True" : "False") + " toView=" + (to ? "True" : "False"));
        return;
    }
    PropSynchronizer* fromProp = from->go().GetComponent<PropSynchronizer>();
    PropSynchronizer* toProp = to->go().GetComponent<PropSynchronizer>();
    if (!fromProp || !toProp) return;
    PropPart* fromPart = fromProp->FindPropPart(FromUniqueID);
    PropPart* toPart = toProp->FindPropPart(ToUniqueID);
    if (!fromPart || !toPart || fromPart == toPart) return;
    // The joint sits on the object of the first part and is connected to the body of the second,
    // so exactly these two are required.
    if (!toPart->Rigidbody || !fromPart->All) return;
    // Created only after all the checks, so an early return leaves no stray joint behind.
    FixedJoint& joint = fromPart->All->AddComponent<FixedJoint>();
    joint.SetConnectedBody(toPart->Rigidbody.Get());
    auto weld =
        std::make_shared<WeldWire>(fromPart, toPart, std::vector<Ref<FixedJoint>>{Ref<FixedJoint>(&joint)});
    // Both props receive the same WeldWire, so a joint destroyed through one of them shows as dead
    // to the other as well.
    fromProp->AddWeldWireConnectionFrom(weld);
    toProp->AddWeldWireConnectionTo(weld);
}

// Removes this prop's welds and lets the partners forget them too. If A is welded to B, clearing A
// collects both props, destroys the joint and empties A's lists; B then finds the dead joint in
// the shared wire and drops it, while its welds to other props stay.
void PropSynchronizer::syncClearWeld() {
    std::vector<PropSynchronizer*> touched;
    auto remember = [&](const Ref<PropPart>& end) {
        if (!end || !end->Synchronizer) return;
        PropSynchronizer* p = end->Synchronizer.Get();
        // Each prop is kept once, however many wires lead to it.
        if (std::find(touched.begin(), touched.end(), p) == touched.end()) touched.push_back(p);
    };
    auto clear = [&](std::vector<std::shared_ptr<WeldWire>>& list, bool logEmpty) {
        for (auto& weld : list) {
            if (!weld) {
                if (logEmpty) Log::Write(Log::Level::Error, "PropSynchronizer syncClearWeld weld is null!");
                continue;
            }
            remember(weld->From);
            remember(weld->To);
            for (const Ref<FixedJoint>& joint : weld->Joint)
                if (joint) Runtime::Get().DestroyImmediate(*joint);
        }
    };
    clear(WeldedFrom, true);
    clear(WeldedTo, false);
    WeldedFrom.clear();
    WeldedTo.clear();
    // Adds this prop even if it had no wires or its parts were already gone, so its own lists are
    // checked as well.
    if (std::find(touched.begin(), touched.end(), this) == touched.end()) touched.push_back(this);
    for (PropSynchronizer* p : touched) p->CheckNullWelds();
}

void PropSynchronizer::syncFroze(bool frozen) {
    Frozen = frozen;
}

void PropSynchronizer::takeProp(uint64_t PlayerID) {
    PlayerOnServer_Main* me = PlayerOnServer_Main::myPlayer.Get();
    // Every copy receives the same id and works out for itself whether its local player is the
    // holder.
    PropTakeState =
        (me && me->PlayerID == PlayerID) ? PropTakeState::TakedByMine : PropTakeState::TakedByOther;
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* player = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    // The take state is already set at this point. For an unknown player only PlayerWhoTaked stays
    // as it was.
    if (!player) {
        Log::Write(Log::Level::Error, "PropSynchronizer takeProp Null player " + std::to_string(PlayerID));
        return;
    }
    PlayerWhoTaked = player->Player;
}

// PlayerWhoTaked keeps the last holder, so PropTakeState has to be read first to tell whether
// someone holds the prop now.
void PropSynchronizer::releaseProp() {
    PropTakeState = PropTakeState::Free;
}

}  // namespace vantrel
