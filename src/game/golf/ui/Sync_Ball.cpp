/*
 * Spreads a player's chosen ball, colours, hat and trail over the network and builds them on the
 * receiving side. The owner reads the choice from the saved profile and sends item names by RPC;
 * the handlers load the named template and hang a copy under the right parent. Colours depend on
 * the model, so they are sent only after Sync_Ball reports Ready, and a receiver whose model is
 * not there yet queues them and tries again. The trail tint comes last in this chain, waiting for
 * the first colour to be applied.
 */
#include "game/golf/ui/Sync_Ball.h"

#include <cctype>
#include <cstdio>

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/golf/ui/Golf_Ball_Info.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
constexpr const char* BallFolder = "golf/balls/";
constexpr const char* HatFolder = "players/hats/";
constexpr const char* TrailFolder = "players/trails/";

// Null when there is no save controller; the callers then keep their default item.
SaveData* Profile() {
    SaveController* save = SaveController::instance.Get();
    return save ? &save->Data : nullptr;
}
}  // namespace

// Shared attacher ------------------------------------------------------------------------------------

void Sync_Attach::Describe(Type<Sync_Attach>& type) {
    type.Field("RView", &Sync_Attach::RView);
    type.Field("Parrent", &Sync_Attach::Parrent);
    type.Field("SetLayerToDefault", &Sync_Attach::SetLayerToDefault);
    type.Field("SetType", &Sync_Attach::SetType);
    type.State("Resource", &Sync_Attach::Resource);
}

std::string Sync_Attach::ResolveAppearance(const std::string& folder, const std::string& name) {
    // A peer names the item: only a plain item name picks one of the game's own objects of that kind.
    if (name.empty() || name == "None" || name.size() > 64) return {};
    // Slashes and dots fail this test, so a name cannot step out of its folder: GolfBall_Standard
    // becomes golf/balls/GolfBall_Standard, while ../x gives an empty path. The cast is needed
    // because isalnum is undefined for negative char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    return folder + name;
}

// Without a network view nobody counts as the owner, so nothing is sent.
bool Sync_Attach::IsOwner() const {
    return RView && RView->IsMine();
}

SceneObject* Sync_Attach::Attach(const std::string& folder, const std::string& name) {
    // The previous object goes before the new name is checked, so a refused name or a missing
    // template leaves nothing attached and Object empty.
    if (Object) Runtime::Get().Destroy(*Object);
    Object.Reset();
    const std::string path = ResolveAppearance(folder, name);
    SceneObject* prototype = path.empty() ? nullptr : Resources::LoadTemplate(path);
    if (!prototype) return nullptr;
    // Without a set parent the copy hangs under this component's own transform.
    Transform* parent = Parrent ? Parrent.Get() : &GetTransform();
    SceneObject& made = Runtime::Get().Instantiate(*prototype, parent);
    made.GetTransform().SetLocalPosition(zero);
    made.GetTransform().SetLocalRotation(identity);
    Object = &made;
    const bool mine = IsOwner();
    // Mine and NotMine are judged by the owner of the view, so the same object can be moved to
    // layer 0 on one client and left alone on another.
    const bool relayer =
        SetLayerToDefault && (SetType == SetLayerType::All || (SetType == SetLayerType::Mine && mine) ||
                              (SetType == SetLayerType::NotMine && !mine));
    if (relayer)
        for (MeshRenderer* r : made.GetComponentsInChildren<MeshRenderer>(true)) r->Owner().SetLayer(0);
    return &made;
}

// Ball model -----------------------------------------------------------------------------------------

void Sync_Ball::Describe(Type<Sync_Ball>& type) {
    type.Base<Sync_Attach>();
    type.State("Ready", &Sync_Ball::Ready);
    type.Rpc<&Sync_Ball::SyncBall>("SyncBall");
}

const TypeInfo& Sync_Ball::thisType() {
    return TypeRegistry::Of<Sync_Ball>();
}

void Sync_Ball::OnAwake() {
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    // Only the owner announces a model, and Started limits it to one announcement; other clients
    // wait for SyncBall to be called.
    if (!IsOwner() || Started) return;
    Started = true;
    std::string model = "GolfBall_Standard";
    if (SaveData* profile = Profile()) {
        auto& items = profile->Inventory.GetPlayerPreset(GamemodeType::Golf).GameItems();
        // Entry 0 of the golf preset is the ball; entry 1 holds the colours read by
        // Golf_Ball_Color.
        if (!items.empty() && items[0]) model = items[0]->ItemName;
    }
    // Nothing is attached here: the model is built only when SyncBall runs.
    RView->RPC<&Sync_Ball::SyncBall>(thisType(), RpcTarget::AllBuffered, model);
}

void Sync_Ball::SyncBall(std::string SyncedObject) {
    Resource = SyncedObject;
    // The list is emptied first so that it does not keep renderers of the model being replaced.
    Rendering.clear();
    if (SyncedObject != "None") {
        if (SceneObject* made = Attach(BallFolder, SyncedObject)) {
            for (MeshRenderer* r : made->GetComponentsInChildren<MeshRenderer>(true))
                Rendering.emplace_back(r);
        } else {
            Log::Error("Sync_Ball object is null");
        }
    }
    // Set before listeners are called, and also when no model was made, so the colour step is not
    // left waiting for a ball that will not come.
    Ready = true;
    try {
        OnModelSynced.Raise();
    } catch (const std::exception& e) {
        // A listener that throws is logged here, and the exception does not leave the RPC handler.
        Log::Error("Sync_Ball OnModelSynced: {}", e.what());
    }
}

// Colours --------------------------------------------------------------------------------------------

void Golf_Ball_Color::Describe(Type<Golf_Ball_Color>& type) {
    type.Field("RView", &Golf_Ball_Color::RView);
    type.Field("Sync_Ball", &Golf_Ball_Color::Sync_Ball);
    type.State("HasColor", &Golf_Ball_Color::HasColor);
    type.State("ColorsSynced", &Golf_Ball_Color::ColorsSynced);
    type.State("SyncedColor", &Golf_Ball_Color::SyncedColor);
    type.Rpc<&Golf_Ball_Color::SyncColorToAll>("SyncColorToAll");
}

const TypeInfo& Golf_Ball_Color::thisType() {
    return TypeRegistry::Of<Golf_Ball_Color>();
}

// Accepts six hex digits with or without the leading #. On failure out is left untouched, which
// OnModelReady relies on to keep a slot's default colour.
bool Golf_Ball_Color::ParseColor(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Six checked hex digits always convert, so stoul cannot throw. FF8000 splits into 255, 128
    // and 0, giving red 1, green about 0.502 and blue 0.
    const unsigned long v = std::stoul(hex, nullptr, 16);
    out = {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
           static_cast<float>(v & 0xff) / 255.0f, 1};
    return true;
}

std::string Golf_Ball_Color::FormatColor(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, written as 80. The clamp keeps the
    // result within 255 and so within two digits.
    auto byte = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Exactly enough for the #, six digits and the terminator. Alpha is not written, and
    // ParseColor sets it to 1.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

void Golf_Ball_Color::OnStart() {
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (!Sync_Ball) Sync_Ball = Owner().GetComponent<vantrel::Sync_Ball>();
    // Only the owner listens, since the owner is the one who sends the colours.
    if (IsOwnerView() && Sync_Ball) Sync_Ball->OnModelSynced.Add(this, &Golf_Ball_Color::OnModelReady);
}

bool Golf_Ball_Color::IsOwnerView() const {
    return RView && RView->IsMine();
}

void Golf_Ball_Color::OnDestroy() {
    // Removes this listener so that the ball does not call an object that no longer exists.
    if (Sync_Ball) Sync_Ball->OnModelSynced.RemoveAll(this);
}

void Golf_Ball_Color::OnUpdate() {
    // Sync_Ball starts its work in OnAwake, so its event may have been raised before OnStart
    // subscribed; this check catches a model that was ready early.
    if (!IsOwnerView() || ColorsSynced || !Sync_Ball || !Sync_Ball->Ready) return;
    OnModelReady();
}

void Golf_Ball_Color::OnModelReady() {
    if (ColorsSynced || !IsOwnerView()) return;
    // Set before the lookups below, so the event and the per-frame check cannot send the colours
    // twice, and a model without colour slots is not searched again.
    ColorsSynced = true;
    Golf_Ball_Info* info = Sync_Ball && Sync_Ball->Object
                               ? Sync_Ball->Object->GetComponentInChildren<Golf_Ball_Info>(true)
                               : nullptr;
    if (!info) return;
    std::vector<std::string> colours;
    if (SaveData* profile = Profile()) {
        auto& items = profile->Inventory.GetPlayerPreset(GamemodeType::Golf).GameItems();
        if (items.size() > 1 && items[1]) colours = items[1]->Data();
    }
    // Saved colours are used only if there is one per slot: 2 colours on a 3-slot model are
    // dropped and the defaults are sent. This also keeps the index in the loop below within range.
    if (colours.size() != info->Complects.size()) {
        colours.clear();
        for (const GolfColorSlot& slot : info->Complects) colours.push_back(FormatColor(slot.DefaultColor));
    }
    for (std::size_t i = 0; i < info->Complects.size(); ++i) {
        Color c = info->Complects[i].DefaultColor;
        // An empty or malformed entry leaves the slot's default in c, so each slot still sends a
        // valid colour.
        if (!colours[i].empty()) ParseColor(colours[i], c);
        RView->RPC<&Golf_Ball_Color::SyncColorToAll>(thisType(), RpcTarget::AllBuffered,
                                                     static_cast<int32_t>(i), c);
    }
}

bool Golf_Ball_Color::Apply(int32_t id, Color c) {
    if (!Info && Sync_Ball && Sync_Ball->Object)
        Info = Sync_Ball->Object->GetComponentInChildren<Golf_Ball_Info>(true);
    hasInfo = static_cast<bool>(Info);
    // False covers both a model that is not there yet and a slot it does not have; SyncColorToAll
    // answers either by queueing the colour.
    if (!Info || id < 0 || id >= static_cast<int32_t>(Info->Complects.size())) return false;
    HasColor = true;
    SyncedColor = c;
    return Info->ChangeColor(id, c);
}

void Golf_Ball_Color::SyncColorToAll(int32_t id, Color c) {
    // Ids outside 0 to 64 are dropped here, before they can enter the wait list.
    if (id < 0 || id > 64) {
        Log::Error("Golf_Ball_Color: colour slot {} from a peer ignored", id);
        return;
    }
    if (Apply(id, c)) return;
    ColorWaits.push_back({c, id});
    // The pending call is replaced rather than joined by another, so three colours arriving
    // together lead to one retry, 0.1 s after the last.
    CancelCall(&Golf_Ball_Color::RepeatSyncColor);
    CallAfter(0.1f, &Golf_Ball_Color::RepeatSyncColor);
}

void Golf_Ball_Color::RepeatSyncColor() {
    // The list is moved out first because SyncColorToAll may add to ColorWaits while this loop
    // runs, which would invalidate the iteration. Clearing puts the moved-from vector in a known
    // empty state.
    std::vector<ColorContainer> waiting = std::move(ColorWaits);
    ColorWaits.clear();
    for (const ColorContainer& w : waiting) SyncColorToAll(w.id, w.color);
}

// Hat ------------------------------------------------------------------------------------------------

void Sync_Hat::Describe(Type<Sync_Hat>& type) {
    type.Base<Sync_Attach>();
    type.Field("StaticParrent", &Sync_Hat::StaticParrent);
    type.Field("Rigid", &Sync_Hat::Rigid);
    type.State("RotatableDir", &Sync_Hat::RotatableDir);
    type.Rpc<&Sync_Hat::SyncHat>("SyncHat");
    type.Rpc<&Sync_Hat::SyncHatVelocity>("SyncHatVelocity");
}

const TypeInfo& Sync_Hat::thisType() {
    return TypeRegistry::Of<Sync_Hat>();
}

void Sync_Hat::OnAwake() {
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (!Rigid) Rigid = Owner().GetComponent<Rigidbody>();
    if (!IsOwner()) return;
    std::string hat = "None";
    if (SaveData* profile = Profile())
        if (Item item = profile->Inventory.Misc_Hat()) hat = item->ItemName;
    RView->RPC<&Sync_Hat::SyncHat>(thisType(), RpcTarget::AllBuffered, hat);
}

void Sync_Hat::SyncHat(std::string SyncedObject) {
    Resource = SyncedObject;
    if (SyncedObject == "None") return;
    if (!Attach(HatFolder, SyncedObject)) Log::Error("Sync_Hat spawned hat is null!");
}

void Sync_Hat::SyncHatVelocity(float x, float y, float z) {
    // Only the target is stored; OnLateUpdate eases the shown direction towards it.
    NextRotatableDir = {x, y, z};
}

void Sync_Hat::OnLateUpdate() {
    if (IsOwner()) {
        RotatableDir = Rigid ? Rigid->Velocity() : Vector3{};
        // The change is measured from the last velocity sent, so slow drift adds up until it is
        // sent. The limit is on the squared length: a change of 0.3 gives 0.09 and stays local,
        // 0.4 gives 0.16 and goes out.
        if ((RotatableDir - syncedHastVelocity).SqrLength() > 0.1f) {
            syncedHastVelocity = RotatableDir;
            RView->RPC<&Sync_Hat::SyncHatVelocity>(thisType(), RpcTarget::OtherUnreliable, RotatableDir.x,
                                                   RotatableDir.y, RotatableDir.z);
        }
    } else {
        // A 0.02 s frame closes 0.3 of the gap. The lerp itself has no limit, so the clamp is what
        // stops a frame longer than 1/15 s from overshooting.
        RotatableDir = Vector3::LerpUnclamped(RotatableDir, NextRotatableDir,
                                              std::clamp(Time::DeltaTime() * 15, 0.0f, 1.0f));
    }
    magnitude = RotatableDir.Length();
    // Below this speed the hat keeps its last heading, so a ball at rest does not make it twitch.
    if (magnitude <= 0.1f || !Parrent) return;
    // Height is dropped here and from forward below, so the ball's rise and fall do not tip the
    // hat.
    const Vector3 flat{RotatableDir.x, 0, RotatableDir.z};
    Vector3 forward = StaticParrent ? StaticParrent->Forward() : Vector3::Forward();
    forward.y = 0;
    StaticDir = forward;
    // A ball falling straight down passes the speed test but has no horizontal direction, and a
    // rotation from or to a near-zero vector would mean nothing.
    if (flat.SqrLength() < 1e-6f || forward.SqrLength() < 1e-6f) return;
    Parrent->SetRotation(Quaternion::FromToRotation(forward, flat));
}

// Trail ----------------------------------------------------------------------------------------------

void Sync_Trail::Describe(Type<Sync_Trail>& type) {
    type.Base<Sync_Attach>();
    type.Field("WidthScale", &Sync_Trail::WidthScale);
    type.Rpc<&Sync_Trail::SyncTrail>("SyncTrail");
}

const TypeInfo& Sync_Trail::thisType() {
    return TypeRegistry::Of<Sync_Trail>();
}

void Sync_Trail::OnStart() {
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (!IsOwner()) return;
    std::string trail = "None";
    if (SaveData* profile = Profile())
        if (Item item = profile->Inventory.Misc_Trail()) trail = item->ItemName;
    RView->RPC<&Sync_Trail::SyncTrail>(thisType(), RpcTarget::AllBuffered, trail);
}

void Sync_Trail::SyncTrail(std::string SyncedObject) {
    spawnObject = SyncedObject;
    // No item is a normal choice, so it returns without loading anything.
    if (SyncedObject.empty() || SyncedObject == "None") return;
    if (SceneObject* made = Attach(TrailFolder, SyncedObject)) {
        made->GetTransform().SetLocalScale({WidthScale, WidthScale, WidthScale});
        // Line widths are set apart from the object's scale; a WidthScale of 1 gives 0.12 * 1 * 5
        // = 0.6.
        for (LineRenderer* line : made->GetComponentsInChildren<LineRenderer>(true))
            line->SetWidth(0.12f * WidthScale * 5);
    }
}

// Trail tint -----------------------------------------------------------------------------------------

void ColorTrailLikeBall::Describe(Type<ColorTrailLikeBall>& type) {
    type.Field("Renders", &ColorTrailLikeBall::Renders);
    type.Field("Ribbons", &ColorTrailLikeBall::Ribbons);
}

void ColorTrailLikeBall::OnAwake() {
    tr = &GetTransform();
    Transform* up = tr.Get();
    // Climbs three parents and searches downward from there. The trail must sit at that depth
    // under the ball; with fewer parents col stays empty and no tint is applied.
    for (int i = 0; i < 3 && up; ++i) up = up->Parent();
    if (up) col = up->Owner().GetComponentInChildren<Golf_Ball_Color>(true);
}

void ColorTrailLikeBall::OnUpdate() {
    // Waits for the first applied colour and then tints once. SyncedColor holds the slot applied
    // last, so on a ball with several slots the trail takes whichever that was at this moment, and
    // later changes do not reach it.
    if (done_ || !col || !col->HasColor) return;
    done_ = true;
    for (const Ref<MeshRenderer>& r : Renders)
        if (r) r->SetColor(col->SyncedColor);
    for (const Ref<LineRenderer>& r : Ribbons)
        if (r) r->GetMaterial().SetColor(col->SyncedColor);
}

}  // namespace vantrel
