/*
 * Moves a sandbox build between the live scene and a save folder holding three JSON files and a
 * picture. Saving checks the storage permission, turns live props and wired devices into records
 * and has WriteFolder put them on disk. Listing takes two steps in a fixed order:
 * UpdateManifestListDatabase scans the folders into LastLoadedManifets, then
 * UpdateLoadedSavedGames reads the saves behind those manifests. LoadGame creates the props first,
 * because welds, device records and wires refer to them by GUID and are looked up among the props
 * just rebuilt. Save folder paths carry a trailing separator throughout, since file names are
 * appended to them directly.
 */
#include "game/sandbox/save/Sandbox_SaveLoad.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Files.h"
#include "base/Guid.h"
#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/sandbox/devices/BalloonController.h"
#include "game/sandbox/devices/CameraDevices.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/devices/Sandbox_Wire.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The one storage root shared by DataFolderPath and SetDataFolderPath. An empty string means that
// it has not been determined yet.
std::string& StorageRoot() {
    static std::string root;
    return root;
}

/// A file that lies in its folder itself: a link, which may lead anywhere, does not count.
bool IsOwnFile(const std::string& path) {
    // symlink_status looks at the link itself, where status would follow it to its target. With
    // the error code passed in, a missing path gives another file type and so false, not an
    // exception.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// A missing file, a folder and a link all come back as nullopt, so callers need only one test for
// "nothing to read here".
std::optional<std::string> ReadText(const std::string& path) {
    if (!IsOwnFile(path)) return std::nullopt;
    return Files::ReadFile(path);
}

/// A name that stays inside a folder: no separator, no "..", not empty.
bool IsPlainFileName(const std::string& name) {
    // Backslash and colon are refused on every platform, not just where they separate paths. An
    // embedded zero is refused because file calls that take C strings would stop at it and open a
    // different name from the one checked here.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

vector3 V3(Vector3 v) {
    return {v.x, v.y, v.z};
}
vector4 V4(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
// Colours share the four-number record with rotations: red goes to x, green to y, blue to z and
// alpha to w. LoadGame unpacks them in the same order, so the two must change together.
vector4 V4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// tm_gmtoff is the number of seconds east of UTC. For example, 86400 at two hours east becomes
// 93600, which is 02:00 on 1970-01-02 by the local clock, or about 25570.083 as an OLE date.
double LocalOleNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local wall-clock time as if it were universal, which is what the date counts.
    const double localSeconds = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
    return SandboxSaveJson::OleDate(localSeconds);
}

}  // namespace

// ---- Sandbox_LoadedSave ----------------------------------------------------------------------------

Sandbox_LoadedSave::Sandbox_LoadedSave(Sandbox_Save_Manifest manifest) : Manifest(std::move(manifest)) {
    // The folder path must already end in a separator, as LoadManifests makes sure. The loaded
    // flags are set only after a successful read, so a half-filled propsData from a failed one
    // does not count as loaded.
    if (auto props = ReadText(Manifest.FolderPath + "props")) {
        if (SandboxSaveJson::Read(*props, propsData))
            propsLoaded = true;
        else
            Log::Write(Log::Level::Error, "Sandbox save: unreadable props in " + Manifest.FolderPath);
    }
    if (auto wires = ReadText(Manifest.FolderPath + "wires"))
        if (SandboxSaveJson::Read(*wires, wiresData)) wiresLoaded = true;
    WiresExist = wiresLoaded;
}

// Builds a save from records already in memory and touches no file. An absent argument leaves its
// flag unset, just as a missing file does in the other constructor.
Sandbox_LoadedSave::Sandbox_LoadedSave(Sandbox_Save_Manifest manifest, std::optional<Sandbox_PropData> props,
                                       std::optional<Sandbox_WireData> wires)
    : Manifest(std::move(manifest)) {
    if (props) {
        propsData = std::move(*props);
        propsLoaded = true;
    }
    if (wires) {
        wiresData = std::move(*wires);
        wiresLoaded = true;
    }
    WiresExist = wiresLoaded;
}

// The picture's name comes out of the manifest file, so it is checked before it is joined to the
// folder: "../x.png" gives an empty result. A manifest without a name fails the first check, and a
// picture that was never written fails the second; both also give an empty string.
std::string Sandbox_LoadedSave::IconPath() const {
    const std::string name = Manifest.IconName.value_or("");
    return IsPlainFileName(name) && IsOwnFile(Manifest.FolderPath + name) ? Manifest.FolderPath + name
                                                                          : std::string();
}

// ---- Sandbox_SaveLoad ------------------------------------------------------------------------------

void Sandbox_SaveLoad::Describe(Type<Sandbox_SaveLoad>& type) {
    type.State("ListedNames", &Sandbox_SaveLoad::ListedNames);
}

void Sandbox_SaveLoad::OnAwake() {
    instance = this;
}

void Sandbox_SaveLoad::OnDestroy() {
    // Clears the reference only while it still points here. If another instance has awoken in the
    // meantime and taken over, its registration stays.
    if (instance.Get() == this) instance = Ref<Sandbox_SaveLoad>();
}

std::string Sandbox_SaveLoad::DataFolderPath() {
    std::string& root = StorageRoot();
    // The engine is asked once and the answer is kept. Trailing separators are cut, so
    // "/data/app//" becomes "/data/app", while a lone "/" stays because the loop stops at one
    // character.
    if (root.empty()) {
        root = Application::DataFolder();
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
        Log::Write(Log::Level::Info, "The sdCardPath = " + root);
    }
    return root;
}

// The path is stored as given, without the trimming done in DataFolderPath. Setting an empty one
// makes the next DataFolderPath call ask Application again.
void Sandbox_SaveLoad::SetDataFolderPath(std::string path) {
    StorageRoot() = std::move(path);
}

// Both permissions are requested, but only the answer for writing decides the result; the one for
// reading is just logged.
bool Sandbox_SaveLoad::CheckPermission() {
    // The desktop engine has no permission service of its own to ask first or to authorise; the
    // phone's answer decides.
    phone::SystemBridge& phone = phone::SystemBridge::Get();
    const phone::PermissionState write = phone.RequestPermission("android.permission.WRITE_EXTERNAL_STORAGE");
    const phone::PermissionState read = phone.RequestPermission("android.permission.READ_EXTERNAL_STORAGE");
    Log::Write(Log::Level::Error, std::string("Permission 1") + phone::PermissionStateName(write));
    Log::Write(Log::Level::Error, std::string("Permission 2") + phone::PermissionStateName(read));
    if (write == phone::PermissionState::Granted) return true;
    Log::Write(Log::Level::Error, std::string("Sandbox save: no storage permission: ") +
                                      phone::PermissionStateName(write) + ", engine False");
    return false;
}

// Returns the last path element. Trailing separators go first, otherwise "/a/Save1/" would give an
// empty name instead of "Save1". Text without a separator comes back whole, and text made only of
// separators comes back empty.
std::string Sandbox_SaveLoad::GetClearFolderName(const std::string& Folder) {
    std::string name = Folder;
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    const std::size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool Sandbox_SaveLoad::IsPropTemplate(const std::string& resource) {
    // The path is checked before the resource system sees it, since LoadGame passes in names read
    // from a save file. A template must then carry the three components listed below to count as a
    // prop, and a resource that does not load counts as none.
    if (!PropSynchronizer::IsSafeResourcePath(resource)) return false;
    SceneObject* prototype = Resources::LoadTemplate(resource);
    return prototype && prototype->GetComponent<VantrelSyncView>() &&
           prototype->GetComponent<PropSynchronizer>() && prototype->GetComponent<QMenu_Prop>();
}

PropSynchronizer* Sandbox_SaveLoad::TryFindPropInList(const std::vector<PropSynchronizer*>& props,
                                                      const std::string& GUID) {
    // The newest first: a rebuilt prop and the one it replaces may share a GUID for a moment.
    for (auto it = props.rbegin(); it != props.rend(); ++it)
        if (*it && (*it)->UniqueGUID == GUID) return *it;
    return nullptr;
}

// Works in passes over one fixed selection: choose the props, give the own ones their GUIDs,
// record the props, then record welds and devices. The GUIDs have to come before the records,
// because a weld or device record written with a different GUID from its prop's could not be
// matched on loading.
Sandbox_PropData Sandbox_SaveLoad::CollectProps(Sandbox_SaveType saveType) {
    Sandbox_PropData data;
    // The three lists are created even when nothing goes into them, so an empty build is written
    // as empty lists and not as null.
    data.AllProps.emplace();
    data.AllWelds.emplace();
    data.AllTools.emplace();
    std::vector<PropSynchronizer*> selected;
    for (QMenu_Prop* record : Runtime::Get().FindAll<QMenu_Prop>()) {
        // The record's own reference is preferred; without one, the synchronizer on the same
        // object is used. Records with neither, and objects inactive in the hierarchy, are left
        // out.
        PropSynchronizer* prop = record->PropSynchronizer ? record->PropSynchronizer.Get()
                                                          : record->Owner().GetComponent<PropSynchronizer>();
        if (!prop || !record->Owner().ActiveInHierarchy()) continue;
        if (saveType == Sandbox_SaveType::OnlyMyObjects && !prop->ChangeAllowed()) continue;
        selected.push_back(prop);
    }
    // A prop in its first second has no identity yet; give the own ones theirs now so that their
    // welds and device records find them again.
    for (PropSynchronizer* prop : selected)
        if (prop->ChangeAllowed()) prop->CreateGUID();
    for (PropSynchronizer* prop : selected) {
        // The prop is appended as the last step of this block, so an exception drops that one prop
        // and leaves no partial record. Welds and devices that refer to a dropped prop are skipped
        // by LoadGame, which finds no prop with their GUID.
        try {
            QMenu_Prop* record =
                prop->MyPropData ? prop->MyPropData.Get() : prop->Owner().GetComponent<QMenu_Prop>();
            Sandbox_Save_Prop saved;
            saved.PropName = record ? record->Name : std::string();
            saved.ResourceName = record ? record->ResourceName : std::string();
            // A prop without a network view has no owner to ask, so a fixed text stands in its
            // place.
            saved.OwnerID = prop->RView ? prop->RView->OwnerRecord().FriendID : std::string("PlayerNotFound");
            Sandbox_Save_SynchronizedProp sync;
            sync.GUID = prop->UniqueGUID;
            sync.position = V3(prop->Position());
            sync.rotation = V4(prop->Rotation());
            sync.scale = V3(prop->Scale);
            sync.Frozen = prop->Frozen;
            sync.PropParts.emplace();
            for (const Ref<PropPart>& part : prop->PropParts) {
                if (!part) {
                    Log::Write(Log::Level::Error, "PropPart In NULL " + saved.PropName.value_or(""));
                    continue;
                }
                Sandbox_Save_PropPart p;
                p.ParrentGUID = prop->UniqueGUID;
                p.UniqueID = part->UniqueID;
                p.IsTrigger = part->isTrigger;
                p.PhysicsChanged = part->PhysicsChanged;
                p.ColorChanged = part->ColorChanged;
                p.WeightChanged = part->WeightChanged;
                p.MaterialName = part->CurrentMaterial;
                p.Weight = part->Weight();
                p.newColor = V4(part->NewColor);
                Sandbox_Save_PhysicalMaterial physics;
                // Friction and bounce are read from the collider only for parts whose physics were
                // changed. The others are written with zeros, which do no harm on loading because
                // LoadGame looks at PhysicsChanged before it applies them.
                if (part->PhysicsChanged && part->MainCollider) {
                    const PhysicsMaterial m = part->MainCollider->Material();
                    physics = {m.dynamicFriction, m.staticFriction, m.bounciness};
                }
                p.PhysicalMaterial = physics;
                sync.PropParts->push_back(std::move(p));
            }
            saved.Synchronized = std::move(sync);
            data.AllProps->push_back(std::move(saved));
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("Error In Part\n ") + e.what());
        }
    }
    // Compares pointers against the chosen props. With OnlyMyObjects this leaves out a weld to a
    // prop that is not being saved, since the loader would find only one of its ends.
    auto isSelected = [&](PropSynchronizer* p) {
        return std::find(selected.begin(), selected.end(), p) != selected.end();
    };
    for (PropSynchronizer* prop : selected) {
        try {
            for (const auto& weld : prop->WeldedFrom) {
                // The inner block limits a failure to a single weld, so the remaining welds of the
                // same prop are still saved.
                try {
                    if (!weld || !weld->From || !weld->To) continue;
                    PropSynchronizer* from = weld->From->Synchronizer.Get();
                    PropSynchronizer* to = weld->To->Synchronizer.Get();
                    // Every weld between two saved props, whoever owns them: the loader owns them all.
                    if (!from || !to || !isSelected(from) || !isSelected(to)) continue;
                    data.AllWelds->push_back(
                        {from->UniqueGUID, weld->From->UniqueID, to->UniqueGUID, weld->To->UniqueID});
                } catch (const std::exception& e) {
                    Log::Write(Log::Level::Error, std::string("Error In WirePart Save\n ") + e.what());
                }
            }
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("Error In WireSave\n ") + e.what());
        }
        // The first tag marks a device and the second names its kind, hence the size check before
        // either is read. Serialize may return nothing; the entry is still written with null data,
        // and LoadGame then leaves that device as its template made it.
        if (prop->PropTags.size() >= 2 && prop->PropTags[0] == "Tool") {
            try {
                data.AllTools->push_back({prop->PropTags[1], prop->UniqueGUID,
                                          Sandbox_SaveSerializers::Serialize(prop->PropTags[1], *prop)});
            } catch (const std::exception& e) {
                Log::Write(Log::Level::Error, std::string("Error In Tool save\n ") + e.what());
            }
        }
    }
    return data;
}

namespace {

// Copies each socket in order. The wire type and the connected flag are written for the record
// only: RestoreSockets neither compares nor restores them, and takes just the target's GUID and
// name.
std::vector<Sandbox_Save_WireData> SaveSockets(const std::vector<WireConnection>& sockets) {
    std::vector<Sandbox_Save_WireData> out;
    for (WireConnection socket : sockets) {
        Sandbox_Save_WireData saved;
        saved.ThisName = socket.ThisName;
        saved.ThisType = socket.ThisType;
        saved.ThisWireType = static_cast<int32_t>(socket.ThisWireType);
        saved.TargetGUID = socket.TargetGUID;
        saved.TargetName = socket.TargetName;
        saved.AllowedTargetType = socket.AllowedTargetType;
        saved.Connected = socket.Connected();
        out.push_back(std::move(saved));
    }
    return out;
}

/// Every socket of the device that matches a saved one by name and both types takes its other end.
void RestoreSockets(std::vector<WireConnection>& sockets, const std::vector<Sandbox_Save_WireData>& saved) {
    // Absent texts count as empty in the comparison. A saved socket that matches nothing is
    // dropped, a device socket without a saved match keeps its target, and if two saved sockets
    // match the same one the later wins.
    for (const Sandbox_Save_WireData& s : saved)
        for (WireConnection& socket : sockets)
            if (socket.ThisName == s.ThisName.value_or("") &&
                socket.AllowedTargetType == s.AllowedTargetType.value_or("") &&
                socket.ThisType == s.ThisType.value_or("")) {
                socket.TargetGUID = s.TargetGUID.value_or("");
                socket.TargetName = s.TargetName.value_or("");
            }
}

// Finds a device component on the prop's own object first and looks among the children only if
// there is none there. Returns null when neither has it.
template <typename T>
T* DeviceOf(PropSynchronizer& prop) {
    if (T* own = prop.Owner().GetComponent<T>()) return own;
    return prop.Owner().GetComponentInChildren<T>(true);
}

}  // namespace

// Starts from the wired devices, not from the props, but applies the same conditions as
// CollectProps: active in the hierarchy and, for OnlyMyObjects, open to change by this player. A
// device without a synchronizer is skipped, as it would have no GUID to be found by.
Sandbox_WireData Sandbox_SaveLoad::CollectWires(Sandbox_SaveType saveType) {
    Sandbox_WireData data;
    data.AllWireProps.emplace();
    for (Sandbox_Wire* device : Runtime::Get().FindAll<Sandbox_Wire>()) {
        try {
            // Other players' copies of their devices run switched off, and belong to the build all the
            // same.
            if (!device->Owner().ActiveInHierarchy()) continue;
            PropSynchronizer* prop = device->Synchronizer.Get();
            if (!prop) continue;
            if (saveType == Sandbox_SaveType::OnlyMyObjects && !prop->ChangeAllowed()) continue;
            Sandbox_Save_WireProp saved;
            saved.PropName = prop->MyPropData ? prop->MyPropData->Name : std::string();
            saved.PropGUID = prop->UniqueGUID;
            // Zero stands for a prop without a network view.
            saved.OwnerID = prop->RView ? prop->RView->PlayerID() : 0;
            saved.InputWires = SaveSockets(device->InputWires);
            saved.OutputWires = SaveSockets(device->OutputWires);
            data.AllWireProps->push_back(std::move(saved));
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("Error In Part\n ") + e.what());
        }
    }
    return data;
}

// The tag picks both the component to look for and the record to write. An unknown tag, or a prop
// that lacks the component its tag promises, gives nullopt. Each kind handled here needs a
// matching branch in Apply, or its data is written and never used.
std::optional<std::string> Sandbox_SaveSerializers::Serialize(const std::string& tag,
                                                              PropSynchronizer& prop) {
    if (tag == "Truster") {
        const TrusterController* d = DeviceOf<TrusterController>(prop);
        if (!d) return std::nullopt;
        return SandboxSaveJson::Write(Sandbox_Truster{d->Force, d->ForwardEventName, d->BackwardEventName});
    }
    if (tag == "Dynamite") {
        const DynamiteController* d = DeviceOf<DynamiteController>(prop);
        if (!d) return std::nullopt;
        return SandboxSaveJson::Write(
            Sandbox_Dynamite{d->ExplosionTriggerName, d->DestroyAfterExplosion, d->Damage, d->Radius});
    }
    if (tag == "Trigger") {
        const TriggerController* d = DeviceOf<TriggerController>(prop);
        if (!d) return std::nullopt;
        return SandboxSaveJson::Write(Sandbox_Trigger{d->EventName});
    }
    if (tag == "TextMonitor") {
        const TextMonitorController* d = DeviceOf<TextMonitorController>(prop);
        if (!d) return std::nullopt;
        return SandboxSaveJson::Write(Sandbox_TextMonitor{d->TextData});
    }
    // Cameras have no settings to keep, yet an empty object is written instead of nothing:
    // LoadGame calls Apply only when there is data, and Apply is what prepares the camera.
    if (tag == "Camera" || tag == "CameraMonitor") return std::string("{}");
    if (tag == "Balloon") {
        const BalloonController* d = DeviceOf<BalloonController>(prop);
        if (!d) return std::nullopt;
        Sandbox_Balloons record;
        record.Force = d->Force;
        // A balloon without an attach point records the origin. Apply reads this point back and
        // passes it to the controller together with the part, if one is found.
        const Vector3 point =
            d->AttachPointTransform ? d->AttachPointTransform->Position() : Vector3{0, 0, 0};
        record.AttachPoint = vector3{point.x, point.y, point.z};
        const PropPart* part = d->ConnectedToProp() ? d->TargetPart.Get() : nullptr;
        const PropSynchronizer* target = part ? part->Synchronizer.Get() : nullptr;
        // An untied balloon is written with the GUID "None" and no part id. Apply ignores the
        // connected flag and decides by whether it finds the part, so "None" normally leads to the
        // saved point.
        record.AttachGUID = target ? target->UniqueGUID : std::string("None");
        if (target) record.AttachUnicalID = part->UniqueID;
        record.MaxDistance = d->MaxDistance;
        record.ConnectedToProp = target != nullptr;
        return SandboxSaveJson::Write(record);
    }
    return std::nullopt;
}

// Puts a device record back onto a rebuilt prop. It returns false, with the device left as it was,
// for an unknown tag, a missing component or text that cannot be read. The rebuilt list must be
// complete before the first call, since a balloon may be tied to a prop that comes later in the
// save.
bool Sandbox_SaveSerializers::Apply(const std::string& tag, const std::string& data, PropSynchronizer& prop,
                                    const std::vector<PropSynchronizer*>& rebuilt) {
    if (tag == "Truster") {
        Sandbox_Truster r;
        TrusterController* d = DeviceOf<TrusterController>(prop);
        if (!d || !SandboxSaveJson::Read(data, r)) return false;
        d->Prepare(r.ForwardEvent.value_or(""), r.BackwardEvent.value_or(""), r.Force);
        return true;
    }
    if (tag == "Dynamite") {
        Sandbox_Dynamite r;
        DynamiteController* d = DeviceOf<DynamiteController>(prop);
        if (!d || !SandboxSaveJson::Read(data, r)) return false;
        // Prepare takes the radius before the damage, while the record holds them the other way
        // round. Both are floats, so a swap would compile without complaint.
        d->Prepare(r.Radius, r.Damage, r.ExplosionEvent.value_or(""), r.DestroyAfterExplosion);
        return true;
    }
    if (tag == "Trigger") {
        Sandbox_Trigger r;
        TriggerController* d = DeviceOf<TriggerController>(prop);
        if (!d || !SandboxSaveJson::Read(data, r)) return false;
        d->Prepare(r.Event.value_or(""));
        return true;
    }
    if (tag == "TextMonitor") {
        Sandbox_TextMonitor r;
        TextMonitorController* d = DeviceOf<TextMonitorController>(prop);
        if (!d || !SandboxSaveJson::Read(data, r)) return false;
        d->Prepare(r.TextData.value_or(""));
        return true;
    }
    if (tag == "Camera") {
        CameraController* d = DeviceOf<CameraController>(prop);
        if (!d) return false;
        d->Prepare();
        return true;
    }
    if (tag == "CameraMonitor") {
        CameraMonitorController* d = DeviceOf<CameraMonitorController>(prop);
        if (!d) return false;
        d->Prepare();
        return true;
    }
    if (tag == "Balloon") {
        Sandbox_Balloons r;
        BalloonController* d = DeviceOf<BalloonController>(prop);
        if (!d || !SandboxSaveJson::Read(data, r)) return false;
        // Tied to a part only when that part was rebuilt too; otherwise to the saved world point.
        PropSynchronizer* target = Sandbox_SaveLoad::TryFindPropInList(rebuilt, r.AttachGUID.value_or(""));
        PropPart* part = target ? target->FindPropPart(r.AttachUnicalID.value_or("")) : nullptr;
        // A record without a point falls back to the origin, the value of a default vector3.
        const vector3 point = r.AttachPoint.value_or(vector3{});
        d->Prepare(r.Force, r.MaxDistance, part != nullptr, part, Vector3{point.x, point.y, point.z});
        return true;
    }
    return false;
}

// Works in two rounds so that a failed write does not damage an existing save: the texts first go
// to temporary names beside the real ones, and only when all three are complete are they renamed
// into place. The folder must exist and its path must end in a separator.
bool Sandbox_SaveLoad::WriteFolder(const std::string& folder, const std::string& manifest,
                                   const std::string& wires, const std::string& props, std::string& error) {
    // The order matters for a new save. LoadManifests lists a folder only if it has both a
    // manifest and props, and props is renamed last, so the save does not show up before its other
    // files are there.
    const std::pair<const char*, const std::string*> files[] = {
        {"manifest", &manifest}, {"wires", &wires}, {"props", &props}};
    std::vector<std::string> written;
    auto abandon = [&](const std::string& why) {
        error = why;
        std::error_code ec;
        // Temporaries that were already renamed no longer exist under these names. Removing a
        // missing file is not an error, so the list needs no upkeep during the renames.
        for (const std::string& temporary : written) fs::remove(temporary, ec);
        return false;
    };
    for (const auto& [name, text] : files) {
        const std::string temporary = folder + name + ".writing";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return abandon(std::string("cannot write ") + temporary);
        // Noted as soon as the file is open and before anything is written, so that a half-written
        // temporary is cleaned up too.
        written.push_back(temporary);
        out.write(text->data(), static_cast<std::streamsize>(text->size()));
        // Small texts may still sit in the stream's buffer after write. Flushing hands them to the
        // system, so a full disk shows up in the check below and not after the rename.
        out.flush();
        if (!out) return abandon(std::string("cannot write ") + temporary);
    }
    for (const auto& [name, text] : files) {
        std::error_code ec;
        fs::rename(folder + name + ".writing", folder + name, ec);
        if (ec) return abandon(std::string("cannot replace ") + folder + name + ": " + ec.message());
    }
    return true;
}

// Saves into a new folder with a random name when Path is empty, and otherwise over the save at
// Path, which must end in a separator. Without permission nothing is written: the callback runs,
// an exception from it is logged, and the result is false.
bool Sandbox_SaveLoad::SaveGame(const std::string& SaveName, const std::string& Description,
                                const std::function<void()>& PermissionError, Sandbox_SaveType saveType,
                                const Bitmap* Icon, const std::string& Path) {
    if (!CheckPermission()) {
        try {
            if (PermissionError) PermissionError();
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, e.what());
        }
        return false;
    }
    const bool fresh = Path.empty();
    const std::string folder = fresh ? GameSavePath() + Guid::New().ToText() + "/" : Path;
    std::error_code ec;
    fs::create_directories(folder, ec);
    Sandbox_Save_Manifest manifest;
    manifest.Name = SaveName;
    manifest.Description = Description;
    // The name goes into the manifest whether or not a picture follows. If none is written,
    // IconPath finds no such file and returns an empty path.
    manifest.IconName = std::string("Icon.png");
    manifest.SceneName = Runtime::Get().ActiveScene();
    manifest.Time = LocalOleNow();
    manifest.Version = std::string("1.0");
    std::string error;
    // The scene is collected while the arguments are evaluated, so the records are finished before
    // WriteFolder opens its first file.
    const bool ok =
        WriteFolder(folder, SandboxSaveJson::Write(manifest), SandboxSaveJson::Write(CollectWires(saveType)),
                    SandboxSaveJson::Write(CollectProps(saveType)), error);
    if (!ok) {
        Log::Write(Log::Level::Error, error);
        if (fresh) fs::remove(folder, ec);  // only an empty folder goes
        return false;
    }
    // The build is complete by now: a picture that cannot be written costs only the picture.
    // "Icon.png" holds JPEG bytes, as saves have always had it.
    if (Icon && !Icon->SaveJpeg(folder + *manifest.IconName, kIconQuality))
        Log::Write(Log::Level::Error, "Sandbox save: cannot write the picture in " + folder);
    return true;
}

// Turns folder paths into manifests and leaves out what cannot be listed. A folder lacking a
// manifest or props is skipped silently, an unreadable manifest is logged, and an unsupported or
// missing version drops the save. The result can therefore be shorter than the input, and
// positions do not correspond.
std::vector<Sandbox_Save_Manifest> Sandbox_SaveLoad::LoadManifests(
    const std::vector<std::string>& FolderPaths) {
    std::vector<Sandbox_Save_Manifest> out;
    for (std::string folder : FolderPaths) {
        // Makes "/saves/A" into "/saves/A/". This loop variable is a copy, so the caller's list
        // stays as it was.
        if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
        if (!IsOwnFile(folder + "manifest") || !IsOwnFile(folder + "props")) continue;
        const std::optional<std::string> text = ReadText(folder + "manifest");
        Sandbox_Save_Manifest manifest;
        if (!text || !SandboxSaveJson::Read(*text, manifest)) {
            Log::Write(Log::Level::Error, "Sandbox save: unreadable manifest in " + folder);
            continue;
        }
        // Set after reading, because the path describes where the save lies now and is not part of
        // its text. The later steps that read, show or delete the save depend on it.
        manifest.FolderPath = folder;
        if (ManifestVersionSupported(manifest.Version.value_or(""))) out.push_back(std::move(manifest));
    }
    return out;
}

// Refreshes only the manifest list; UpdateLoadedSavedGames must run afterwards for the loaded
// saves and their names to follow. On refusal the callback runs and the old list stays.
void Sandbox_SaveLoad::UpdateManifestListDatabase(const std::function<void()>& WritePermissionError) {
    DataFolderPath();
    if (!CheckPermission()) {
        if (WritePermissionError) WritePermissionError();
        return;
    }
    try {
        const std::string root = GameSavePath();
        std::error_code ec;
        fs::create_directories(root, ec);
        std::vector<std::string> folders;
        // This form of directory_iterator throws if the folder cannot be opened. The list is
        // assigned only after the scan has finished, so a failure leaves the previous manifests in
        // place.
        for (const fs::directory_entry& entry : fs::directory_iterator(root))
            // A linked folder lives elsewhere: neither read nor deleted from here.
            if (entry.is_directory() && !entry.is_symlink()) folders.push_back(entry.path().string());
        LastLoadedManifets = LoadManifests(folders);
    } catch (const std::exception& e) {
        Log::Write(Log::Level::Error, e.what());
    }
}

void Sandbox_SaveLoad::UpdateLoadedSavedGames() {
    // A successful read that found nothing empties the list too, so a deleted last save goes.
    LastLoadadedGames.clear();
    // Each entry added here reads its props and wires from disk in the constructor. The file is
    // checked again because it may have gone since the manifests were scanned. A save with
    // unreadable props still gets an entry, and LoadGame turns it down.
    for (const Sandbox_Save_Manifest& manifest : LastLoadedManifets)
        if (IsOwnFile(manifest.FolderPath + "props")) LastLoadadedGames.emplace_back(manifest);
    // The names run parallel to LastLoadadedGames, so index 2 in one is index 2 in the other. A
    // save without a name adds an empty text to keep them in step.
    ListedNames.clear();
    for (const Sandbox_LoadedSave& save : LastLoadadedGames)
        ListedNames.push_back(save.Manifest.Name.value_or(""));
}

// Deletes the files directly in the folder and then the folder, without descending into
// subfolders. If something else lies inside, the last step fails and the result is false, but the
// files are already gone by then.
bool Sandbox_SaveLoad::DeleteSave(const Sandbox_LoadedSave& save) {
    const std::string& folder = save.Manifest.FolderPath;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) fs::remove(entry.path(), ec);
    if (!fs::remove(folder, ec) || ec) {
        Log::Write(Log::Level::Error, "Sandbox save: cannot delete " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

// Adds the saved build to the scene and removes nothing that is already there. Without readable
// props it stops before creating anything. After that, an entry that does not fit is skipped and
// the rest of the build continues.
void Sandbox_SaveLoad::LoadGame(const Sandbox_LoadedSave& save) {
    const Sandbox_PropData* data = save.PropsData();
    if (!data) {
        Log::Write(Log::Level::Error, "Sandbox load: the save has no readable props");
        return;
    }
    std::vector<PropSynchronizer*> rebuilt;
    for (const Sandbox_Save_Prop& saved : data->AllProps.value_or(std::vector<Sandbox_Save_Prop>{})) {
        const std::string resource = saved.ResourceName.value_or("");
        // The resource name comes from the save file, so it must name a real prop template before
        // anything is created from it.
        if (!IsPropTemplate(resource)) {
            Log::Write(Log::Level::Error, "Sandbox load: not a prop template: " + resource);
            continue;
        }
        const Sandbox_Save_SynchronizedProp sync =
            saved.Synchronized.value_or(Sandbox_Save_SynchronizedProp{});
        const vector3 p = sync.position.value_or(vector3{});
        // A missing rotation becomes the identity, with w at 1. The record's own default has four
        // zeros, which is not a rotation.
        const vector4 r = sync.rotation.value_or(vector4{0, 0, 0, 1});
        SceneObject* made =
            Virtual::Instantiate(resource, Vector3{p.x, p.y, p.z}, Quaternion{r.x, r.y, r.z, r.w});
        PropSynchronizer* prop = made ? made->GetComponent<PropSynchronizer>() : nullptr;
        if (!prop) continue;
        // Welds, devices and wires look the prop up by the saved GUID, so it has to take that one
        // over. Without a saved GUID it keeps what it has.
        if (sync.GUID && !sync.GUID->empty()) prop->SyncGUID(*sync.GUID);
        rebuilt.push_back(prop);
        if (sync.Frozen) prop->SyncFroze(true);
        if (sync.scale) prop->SyncNewScale("", Vector3{sync.scale->x, sync.scale->y, sync.scale->z});
        for (const Sandbox_Save_PropPart& part :
             sync.PropParts.value_or(std::vector<Sandbox_Save_PropPart>{})) {
            const std::string id = part.UniqueID.value_or("");
            PropPart* live = prop->FindPropPart(id);
            // A material change wipes the colour, so the material goes first.
            const std::string material = part.MaterialName.value_or("Default");
            if (material != "Default") prop->SyncMaterialChange(id, material);
            if (part.ColorChanged && part.newColor) {
                const vector4 c = *part.newColor;
                prop->SyncColorChange(id, Color{c.x, c.y, c.z, c.w});
            }
            // A saved trigger is switched on in any case. Switching off is sent only if the part
            // is a trigger now: a template part that starts as one and was saved as solid is
            // changed, while one that is already solid needs no call.
            if (part.IsTrigger)
                prop->SyncTriggerState(id, true);
            else if (live && live->isTrigger)
                prop->SyncTriggerState(id, false);
            if (part.PhysicsChanged && part.PhysicalMaterial) {
                const Sandbox_Save_PhysicalMaterial& m = *part.PhysicalMaterial;
                prop->SyncPhysicsChange(id, m.DynamicFriction, m.StaticFriction, m.Bounciness);
            }
            if (part.WeightChanged) prop->SyncNewWeight(id, part.Weight);
        }
    }
    // Runs after the loop over the props, because either end may be any prop of the save. A weld
    // with a missing prop or part at one end is left out without a message.
    for (const Sandbox_WeldContainer& weld : data->AllWelds.value_or(std::vector<Sandbox_WeldContainer>{})) {
        PropSynchronizer* from = TryFindPropInList(rebuilt, weld.GUID_From.value_or(""));
        PropSynchronizer* to = TryFindPropInList(rebuilt, weld.GUID_To.value_or(""));
        if (!from || !to) continue;
        PropPart* fromPart = from->FindPropPart(weld.UniqueID_From.value_or(""));
        PropPart* toPart = to->FindPropPart(weld.UniqueID_To.value_or(""));
        if (fromPart && toPart) from->AddWeld(fromPart, toPart);
    }
    for (const Sandbox_ToolContainer& tool : data->AllTools.value_or(std::vector<Sandbox_ToolContainer>{})) {
        PropSynchronizer* prop = TryFindPropInList(rebuilt, tool.GUID.value_or(""));
        if (!prop) {
            Log::Write(Log::Level::Error, "Not Found prop " + tool.GUID.value_or(""));
            continue;
        }
        // A device whose record is missing or unreadable keeps its template's settings.
        if (tool.Data) Sandbox_SaveSerializers::Apply(tool.ToolTag.value_or(""), *tool.Data, *prop, rebuilt);
    }
    // Wires are optional. By this point the props, welds and devices already stand, so returning
    // here leaves a complete build without its connections.
    const Sandbox_WireData* wires = save.WiresData();
    if (!save.WiresExist || !wires) {
        Log::Write(Log::Level::Error, "Wire Data is not loaded!");
        return;
    }
    std::vector<Sandbox_Wire*> rewired;
    for (const Sandbox_Save_WireProp& saved :
         wires->AllWireProps.value_or(std::vector<Sandbox_Save_WireProp>{})) {
        // A failure costs only this device: it does not reach the rewired list and is not asked to
        // update.
        try {
            PropSynchronizer* prop = TryFindPropInList(rebuilt, saved.PropGUID.value_or(""));
            if (!prop) {
                Log::Write(Log::Level::Error,
                           "Prop with GUID" + saved.PropGUID.value_or("") + " Not found! Creation WIRE");
                continue;
            }
            Sandbox_Wire* device = DeviceOf<Sandbox_Wire>(*prop);
            if (!device) {
                const std::string resource =
                    prop->MyPropData ? prop->MyPropData->ResourceName : std::string();
                Log::Write(Log::Level::Error, "Prop " + resource + " Wire base Not FOUND!");
                continue;
            }
            RestoreSockets(device->InputWires,
                           saved.InputWires.value_or(std::vector<Sandbox_Save_WireData>{}));
            RestoreSockets(device->OutputWires,
                           saved.OutputWires.value_or(std::vector<Sandbox_Save_WireData>{}));
            rewired.push_back(device);
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("Error in recreation wires ") + e.what());
        }
    }
    // Updates are requested in a separate pass, once the sockets of the whole build are restored.
    // Asked inside the loop above, the first device would update while those after it still held
    // their template's targets.
    for (Sandbox_Wire* device : rewired) device->RequestUpdateWires();
}

}  // namespace vantrel
