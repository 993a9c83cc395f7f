#pragma once
// The records of a sandbox save folder and their JSON form. Writing is exact: compact, members in the
// order listed, absent values as null, floats in their shortest form that reads back to the same
// value and always with a fraction or an exponent. Reading never throws: a text that is not such a
// record reads as false, and unknown or missing members are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct vector3 {
    float x = 0, y = 0, z = 0;
};
struct vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

/// "manifest": what the load page lists.
struct Sandbox_Save_Manifest {
    std::optional<std::string> Name, Description;
    double Time = 0;  ///< OLE Automation date, local time
    std::optional<std::string> Version, IconName, SceneName;
    std::string FolderPath;  ///< set by the reader, never written
};

/// One socket of a wired device.
struct Sandbox_Save_WireData {
    std::optional<std::string> ThisName, ThisType;
    int32_t ThisWireType = 0;
    std::optional<std::string> TargetGUID, TargetName, AllowedTargetType;
    bool Connected = false;
};

/// One wired device.
struct Sandbox_Save_WireProp {
    std::optional<std::string> PropName, PropGUID;
    uint64_t OwnerID = 0;
    std::optional<std::vector<Sandbox_Save_WireData>> InputWires, OutputWires;
};

/// "wires".
struct Sandbox_WireData {
    std::optional<std::vector<Sandbox_Save_WireProp>> AllWireProps;
};

struct Sandbox_Save_PhysicalMaterial {
    float DynamicFriction = 0, StaticFriction = 0, Bounciness = 0;
};

struct Sandbox_Save_PropPart {
    std::optional<std::string> ParrentGUID, UniqueID;
    bool IsTrigger = false, PhysicsChanged = false, ColorChanged = false, WeightChanged = false;
    bool LayerChanged = false;
    int32_t NewLayer = 0;
    std::optional<std::string> MaterialName;
    float Weight = 0;
    std::optional<vector4> newColor;
    std::optional<Sandbox_Save_PhysicalMaterial> PhysicalMaterial;
};

struct Sandbox_Save_SynchronizedProp {
    std::optional<std::string> GUID;
    std::optional<vector3> position;
    std::optional<vector4> rotation;
    std::optional<vector3> scale;
    bool Frozen = false;
    std::optional<std::vector<Sandbox_Save_PropPart>> PropParts;
};

struct Sandbox_Save_Prop {
    std::optional<std::string> PropName, ResourceName, OwnerID;
    std::optional<Sandbox_Save_SynchronizedProp> Synchronized;
};

struct Sandbox_WeldContainer {
    std::optional<std::string> GUID_From, UniqueID_From, GUID_To, UniqueID_To;
};

struct Sandbox_ToolContainer {
    std::optional<std::string> ToolTag, GUID, Data;
};

/// "props".
struct Sandbox_PropData {
    std::optional<std::vector<Sandbox_Save_Prop>> AllProps;
    std::optional<std::vector<Sandbox_WeldContainer>> AllWelds;
    std::optional<std::vector<Sandbox_ToolContainer>> AllTools;
};

// Device records, kept as JSON text in a tool container's Data.
struct Sandbox_Truster {
    float Force = 0;
    std::optional<std::string> ForwardEvent, BackwardEvent;
};
struct Sandbox_Dynamite {
    std::optional<std::string> ExplosionEvent;
    bool DestroyAfterExplosion = false;
    float Damage = 0, Radius = 0;
};
struct Sandbox_Trigger {
    std::optional<std::string> Event;
};
struct Sandbox_TextMonitor {
    std::optional<std::string> TextData;
};
struct Sandbox_Balloons {
    float Force = 0;
    std::optional<vector3> AttachPoint;
    std::optional<std::string> AttachGUID, AttachUnicalID;
    float MaxDistance = 0;
    bool ConnectedToProp = false;
};

namespace SandboxSaveJson {
std::string Write(const Sandbox_Save_Manifest& v);
std::string Write(const Sandbox_WireData& v);
std::string Write(const Sandbox_PropData& v);
std::string Write(const Sandbox_Truster& v);
std::string Write(const Sandbox_Dynamite& v);
std::string Write(const Sandbox_Trigger& v);
std::string Write(const Sandbox_TextMonitor& v);
std::string Write(const Sandbox_Balloons& v);

bool Read(std::string_view text, Sandbox_Save_Manifest& v);
bool Read(std::string_view text, Sandbox_WireData& v);
bool Read(std::string_view text, Sandbox_PropData& v);
bool Read(std::string_view text, Sandbox_Truster& v);
bool Read(std::string_view text, Sandbox_Dynamite& v);
bool Read(std::string_view text, Sandbox_Trigger& v);
bool Read(std::string_view text, Sandbox_TextMonitor& v);
bool Read(std::string_view text, Sandbox_Balloons& v);

/// A float as the files hold it: shortest round-trip form with a fraction or exponent.
std::string Float(float v);
std::string Double(double v);
/// Days since 1899-12-30 of a local time given as seconds since 1970-01-01.
double OleDate(double localUnixSeconds);
}  // namespace SandboxSaveJson

}  // namespace vantrel
