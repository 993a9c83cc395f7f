/*
 * Spreads a player's cosmetic choice by name: the owner reads it from the save and sends it by
 * RPC, and each receiving copy loads and attaches the matching templates itself. The loading
 * routine waits until the model has reported in, because the hat hangs on a point of that model.
 * HideHat and ShowHat then switch the layers of the objects the routine collected. The remaining
 * components draw a trail from stored points, turn a menu preview around a centre, and switch off
 * an object according to ownership.
 */
#include "game/player/SyncItems.h"

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void SyncItems::Describe(Type<SyncItems>& type) {
    type.Field("Model", &SyncItems::Model).Required();
    type.Field("TrailParrent", &SyncItems::TrailParrent);
    type.Field("VView", &SyncItems::VView);
    type.State("Trail", &SyncItems::Trail);
    type.State("Hat", &SyncItems::Hat);
    type.State("LastHidedHat", &SyncItems::LastHidedHat);
    type.State("ModelWasLoaded", &SyncItems::ModelWasLoaded);
    type.Rpc<&SyncItems::SyncItemData>("SyncItemData");
}

const TypeInfo& SyncItems::thisType() {
    return TypeRegistry::Of<SyncItems>();
}

bool SyncItems::Mine() const {
    return ViewIsMine(VView.Get());
}

SceneObject* SyncItems::FindItemTemplate(const std::string& folder, const std::string& name) {
    // The name comes from a peer: it may only pick one of the packaged items of that kind, never any
    // other template.
    if (name.empty() || name == "None" || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
        return nullptr;
    // The item kind is a folder of its own, so folder "hats" and name "Cap" give
    // "players/hats/Cap". A name with a separator or ".." has already been turned away, as it
    // could leave that folder.
    return Resources::LoadTemplate("players/" + folder + "/" + name);
}

void SyncItems::OnAwake() {
    // Registered on awake, ahead of OnStart, because Load waits on the flag this event sets and
    // would go on waiting if the event were missed.
    if (Model) Model->OnModelLoaded.Add(this, &SyncItems::ModelLoaded);
}

void SyncItems::OnStart() {
    if (!Mine()) return;
    // Without a save or a chosen item the name stays "None", which Load takes as nothing to
    // attach.
    std::string trail = "None", hat = "None";
    if (SaveData* save = SaveData::Live()) {
        if (Item item = save->Inventory.Misc_Trail()) trail = item->ItemName;
        if (Item item = save->Inventory.Misc_Hat()) hat = item->ItemName;
    }
    // The owner attaches its own items through this same call: Load has branches for the owner's
    // copy, so the RPC has to reach the sender too.
    SendRpc<&SyncItems::SyncItemData>(VView.Get(), thisType(), *this, RpcTarget::AllBuffered, trail, hat);
}

void SyncItems::ModelLoaded(SceneObject*, Animator*, Gender) {
    ModelWasLoaded = true;
}

void SyncItems::SyncItemData(std::string trail, std::string hat) {
    Trail = trail;
    Hat = hat;
    // The fields are filled before this line because the strings are moved into the routine here.
    StartRoutine(&SyncItems::Load, std::move(trail), std::move(hat));
}

// Gathers the objects that carry a mesh or ribbon renderer, since the layer is set per object and
// not per renderer. An object with both is listed twice, which merely sets its layer twice.
static void CollectRenderers(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) out.emplace_back(&r->Owner());
    for (Ribbon* r : root.GetComponentsInChildren<Ribbon>(true)) out.emplace_back(&r->Owner());
}

// Runs over several frames: it waits for the model, then handles trail and hat one after the
// other, each starting on a new frame. A bad trail name does not stop the hat from being attached.
Routine SyncItems::Load(std::string trail, std::string hat) {
    while (!ModelWasLoaded) co_await EndOfFrame();
    if (trail != "None") {
        co_await NextFrame();
        if (SceneObject* prototype = FindItemTemplate("trails", trail)) {
            // A repeated call replaces the earlier trail; the old one goes only once the new
            // template is known to exist.
            if (TrailObject) Runtime::Get().Destroy(*TrailObject);
            // Without a linked parent the trail hangs on this component's own transform.
            Transform* parent = TrailParrent ? TrailParrent.Get() : &GetTransform();
            SceneObject& made = Runtime::Get().Instantiate(*prototype, parent);
            made.GetTransform().SetLocalPosition({});
            made.GetTransform().SetLocalRotation(Quaternion::Identity());
            TrailObject = &made;
            // Copies seen by other peers are put on layer 0, while the owner's copy keeps the
            // layers set in the template.
            if (!Mine()) {
                std::vector<Ref<SceneObject>> drawn;
                CollectRenderers(made, drawn);
                for (const Ref<SceneObject>& o : drawn)
                    if (o) o->SetLayer(0);
            }
        } else {
            // Only the owner resets the choice, as the save on any other peer belongs to a
            // different player.
            if (Mine())
                if (SaveData* save = SaveData::Live())
                    save->Inventory.SetMisc_Trail(
                        std::make_shared<ItemInInventory>(ItemCategory::Trail, "None", "Standard"));
            Log::Error("Wrong trail name *{}*", trail);
        }
    }
    if (hat != "None") {
        co_await NextFrame();
        SceneObject* prototype = FindItemTemplate("hats", hat);
        ModelInfo* info = Model ? Model->ModelInfo.Get() : nullptr;
        // A hat also needs a model with an attach point. If just that is lacking, nothing is
        // attached and the saved choice stays, because the name itself was valid.
        if (prototype && info && info->HatAttachPoint) {
            if (HatObject) Runtime::Get().Destroy(*HatObject);
            SceneObject& made = Runtime::Get().Instantiate(*prototype, info->HatAttachPoint.Get());
            made.GetTransform().SetLocalPosition({});
            made.GetTransform().SetLocalRotation(Quaternion::Identity());
            HatObject = &made;
            // The list still refers to the previous hat's objects and must be refilled before the
            // layers are switched below.
            SetLayersHat.clear();
            CollectRenderers(made, SetLayersHat);
            if (Mine()) {
                // HideHat returns early when the flag says hidden, so the flag is set to the
                // opposite first to make the new hat's layers change.
                LastHidedHat = false;
                HideHat();
            } else {
                // The same forcing the other way round, so that ShowHat does its work.
                LastHidedHat = true;
                ShowHat();
            }
        } else if (!prototype) {
            if (Mine())
                if (SaveData* save = SaveData::Live())
                    save->Inventory.SetMisc_Hat(
                        std::make_shared<ItemInInventory>(ItemCategory::Hat, "None", "Standard"));
            Log::Error("Wrong hat name *{}* ", hat);
        }
    }
    co_await EndOfFrame();
}

// Hides by layer and leaves the objects active. The flag makes repeated calls cheap, and entries
// whose object is gone are passed over.
void SyncItems::HideHat() {
    if (LastHidedHat) return;
    for (const Ref<SceneObject>& o : SetLayersHat)
        if (o) o->SetLayer(12);
    LastHidedHat = true;
}

void SyncItems::ShowHat() {
    if (!LastHidedHat) return;
    for (const Ref<SceneObject>& o : SetLayersHat)
        if (o) o->SetLayer(0);
    LastHidedHat = false;
}

// Trails ------------------------------------------------------------------------------------------------

void TrailController::Describe(Type<TrailController>& type) {
    type.Field("Trail", &TrailController::Trail).Required();
    type.Field("tr", &TrailController::tr);
    type.Field("MaxDistance", &TrailController::MaxDistance);
    type.Field("LifeTime", &TrailController::LifeTime);
}

void TrailController::OnUpdate() {
    const Transform& t = tr ? *tr : GetTransform();
    currentPosition = t.Position();
    // Measured from the last stored point, not the last frame, so slow movement adds up: with
    // MaxDistance 0.1 and 0.06 per frame, the second frame reaches 0.12 and stores a point.
    dist = Vector3::Distance(currentPosition, beforePosition);
    if (dist < 5 && dist > MaxDistance) {
        beforePosition = currentPosition;
        PositionList.push_back({currentPosition, Time::Now()});
    } else if (dist > 5) {
        // A jump such as a teleport or a respawn: the line starts afresh.
        beforePosition = currentPosition;
        PositionList.clear();
    }
    // Points are appended in time order, so the front is the oldest; at most one is dropped per
    // frame.
    if (!PositionList.empty() && Time::Now() - PositionList.front().Time > LifeTime)
        PositionList.erase(PositionList.begin());
    if (!Trail) return;
    std::vector<Vector3> points;
    points.reserve(PositionList.size() + 1);
    for (const TrailVertex& v : PositionList) points.push_back(v.position);
    // The live position closes the line, which otherwise would end up to MaxDistance behind the
    // object.
    points.push_back(currentPosition);
    Trail->SetPositions(std::move(points));
}

void TrailPreview::Describe(Type<TrailPreview>& type) {
    type.Field("tr", &TrailPreview::tr).Required();
    type.Field("Switcher", &TrailPreview::Switcher).Required();
    type.Field("radius", &TrailPreview::radius);
    type.Field("center", &TrailPreview::center).Required();
    type.Field("radiusSpeed", &TrailPreview::radiusSpeed);
    type.Field("rotationSpeed", &TrailPreview::rotationSpeed);
    type.Field("axis", &TrailPreview::axis);
}

// Puts the object on the circle at once, keeping its direction from the centre, so that OnUpdate
// has no large radius error to work off.
void TrailPreview::OnStart() {
    if (!tr || !center) return;
    const Vector3 c = center->Position();
    const Vector3 direction = (tr->Position() - c).Normalized();
    tr->SetPosition(c + direction * radius);
}

void TrailPreview::OnUpdate() {
    // The preview stands still unless the appearance menu is on the trail page.
    if (!tr || !center || PlayerServices::AppearancePage(Switcher) != "Trail") return;
    const Vector3 c = center->Position();
    const Quaternion turn = Quaternion::AngleAxis(rotationSpeed * Time::DeltaTime(), axis);
    // Turned about the centre, it keeps facing along its way round.
    tr->SetRotation(turn * tr->Rotation());
    const Vector3 p = c + turn * (tr->Position() - c);
    const Vector3 wanted = c + (p - c).Normalized() * radius;
    // Drift from the circle is corrected gradually: at distance 1.1 with radius 1, radiusSpeed 1
    // and a 0.02 s frame, it moves in to 1.08.
    tr->SetPosition(Vector3::MoveTowards(p, wanted, radiusSpeed * Time::DeltaTime()));
}

void DisableByMine::Describe(Type<DisableByMine>& type) {
    type.Field("isMine", &DisableByMine::isMine);
    type.Field("VView", &DisableByMine::VView);
    type.Field("Target", &DisableByMine::Target).Required();
}

void DisableByMine::OnStart() {
    if (ViewIsMine(VView.Get()) != isMine || !Target) return;
    Target->SetActive(false);
    // The tag goes as well, so the target does not carry its old one even if it is activated again
    // later.
    Target->SetTag("Untagged");
}

}  // namespace vantrel
