/*
 * Turns sandbox save records into compact JSON text and reads them back. Each Write chains members
 * onto an Obj, with nested records rendered by the W overloads and pasted in through Raw. Each
 * Read clears the record, parses the text, and lets SB_FIELD look up every member and hand it to
 * the R overload for its type. Reading is tolerant: an absent or wrongly typed value becomes an
 * empty or zero field, and Read returns false only when the text is not a JSON object. Writers
 * spell the keys as literals while readers take them from the member names, so both sides must
 * change together.
 */
#include "game/sandbox/save/SandboxSaveRecords.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vantrel {

namespace {

using json = nlohmann::json;

// ---- writing ---------------------------------------------------------------------------------------

/// Builds one compact object; members are written in call order.
class Obj {
public:
    // An unset string becomes null and an empty one "", so the two stay distinct after a round
    // trip. Escaping is left to the JSON library; its replace mode puts a replacement character
    // for invalid UTF-8, where the default mode would throw.
    Obj& Str(const char* name, const std::optional<std::string>& v) {
        Key(name);
        if (v)
            out_ += json(*v).dump(-1, ' ', false, json::error_handler_t::replace);
        else
            out_ += "null";
        return *this;
    }
    Obj& F(const char* name, float v) {
        Key(name);
        out_ += SandboxSaveJson::Float(v);
        return *this;
    }
    Obj& D(const char* name, double v) {
        Key(name);
        out_ += SandboxSaveJson::Double(v);
        return *this;
    }
    Obj& B(const char* name, bool v) {
        Key(name);
        out_ += v ? "true" : "false";
        return *this;
    }
    template <class I>
    Obj& I64(const char* name, I v) {
        Key(name);
        out_ += std::to_string(v);
        return *this;
    }
    // The text goes in unquoted and unchecked, so it must already be valid JSON, as the results of
    // W are.
    Obj& Raw(const char* name, const std::string& text) {
        Key(name);
        out_ += text;
        return *this;
    }
    std::string Done() { return out_ + "}"; }

private:
    void Key(const char* name) {
        // The text starts as a lone "{", so a length above 1 means a member precedes this one and
        // a comma is due. Names are not escaped and have to be plain text.
        if (out_.size() > 1) out_ += ',';
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    std::string out_ = "{";
};

// Declared ahead so that the container templates and nested records find the overload they need,
// whatever the order of the definitions. A new record type kept in a list or an optional needs its
// declaration here as well.
std::string W(const vector3& v);
std::string W(const vector4& v);
std::string W(const Sandbox_Save_WireData& v);
std::string W(const Sandbox_Save_PhysicalMaterial& v);
std::string W(const Sandbox_Save_WireProp& v);
std::string W(const Sandbox_Save_PropPart& v);
std::string W(const Sandbox_Save_SynchronizedProp& v);
std::string W(const Sandbox_Save_Prop& v);
std::string W(const Sandbox_WeldContainer& v);
std::string W(const Sandbox_ToolContainer& v);
template <class T>
std::string W(const std::vector<T>& list);
template <class T>
std::string W(const std::optional<T>& v);

std::string W(const vector3& v) {
    return Obj().F("x", v.x).F("y", v.y).F("z", v.z).Done();
}
std::string W(const vector4& v) {
    return Obj().F("x", v.x).F("y", v.y).F("z", v.z).F("w", v.w).Done();
}
std::string W(const Sandbox_Save_WireData& v) {
    return Obj()
        .Str("ThisName", v.ThisName)
        .Str("ThisType", v.ThisType)
        .I64("ThisWireType", v.ThisWireType)
        .Str("TargetGUID", v.TargetGUID)
        .Str("TargetName", v.TargetName)
        .Str("AllowedTargetType", v.AllowedTargetType)
        .B("Connected", v.Connected)
        .Done();
}
std::string W(const Sandbox_Save_PhysicalMaterial& v) {
    return Obj()
        .F("DynamicFriction", v.DynamicFriction)
        .F("StaticFriction", v.StaticFriction)
        .F("Bounciness", v.Bounciness)
        .Done();
}
// An unset value is written as null, while a list that is set but has no items becomes "[]"; the
// reader keeps that difference.
template <class T>
std::string W(const std::optional<T>& v) {
    return v ? W(*v) : std::string("null");
}
template <class T>
std::string W(const std::vector<T>& list) {
    std::string out = "[";
    for (const T& item : list) {
        if (out.size() > 1) out += ',';
        out += W(item);
    }
    return out + "]";
}
// OwnerID is a bare number here but a string in Sandbox_Save_Prop. The readers do not convert
// between the two, so changing either form loses the owner in stored saves.
std::string W(const Sandbox_Save_WireProp& v) {
    return Obj()
        .Str("PropName", v.PropName)
        .Str("PropGUID", v.PropGUID)
        .I64("OwnerID", v.OwnerID)
        .Raw("InputWires", W(v.InputWires))
        .Raw("OutputWires", W(v.OutputWires))
        .Done();
}
std::string W(const Sandbox_Save_PropPart& v) {
    return Obj()
        .Str("ParrentGUID", v.ParrentGUID)
        .Str("UniqueID", v.UniqueID)
        .B("IsTrigger", v.IsTrigger)
        .B("PhysicsChanged", v.PhysicsChanged)
        .B("ColorChanged", v.ColorChanged)
        .B("WeightChanged", v.WeightChanged)
        .B("LayerChanged", v.LayerChanged)
        .I64("NewLayer", v.NewLayer)
        .Str("MaterialName", v.MaterialName)
        .F("Weight", v.Weight)
        .Raw("newColor", W(v.newColor))
        .Raw("PhysicalMaterial", W(v.PhysicalMaterial))
        .Done();
}
std::string W(const Sandbox_Save_SynchronizedProp& v) {
    return Obj()
        .Str("GUID", v.GUID)
        .Raw("position", W(v.position))
        .Raw("rotation", W(v.rotation))
        .Raw("scale", W(v.scale))
        .B("Frozen", v.Frozen)
        .Raw("PropParts", W(v.PropParts))
        .Done();
}
std::string W(const Sandbox_Save_Prop& v) {
    return Obj()
        .Str("PropName", v.PropName)
        .Str("ResourceName", v.ResourceName)
        .Str("OwnerID", v.OwnerID)
        .Raw("Synchronized", W(v.Synchronized))
        .Done();
}
std::string W(const Sandbox_WeldContainer& v) {
    return Obj()
        .Str("GUID_From", v.GUID_From)
        .Str("UniqueID_From", v.UniqueID_From)
        .Str("GUID_To", v.GUID_To)
        .Str("UniqueID_To", v.UniqueID_To)
        .Done();
}
std::string W(const Sandbox_ToolContainer& v) {
    return Obj().Str("ToolTag", v.ToolTag).Str("GUID", v.GUID).Str("Data", v.Data).Done();
}

// ---- reading ---------------------------------------------------------------------------------------

char Lower(char c) {
    // Folds ASCII letters only and does not depend on the locale.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

/// The member by exact name, else by name ignoring case; null when absent.
const json* Member(const json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto exact = obj.find(name);
    if (exact != obj.end()) return &*exact;
    const std::string_view want(name);
    // Reached only without an exact match, so "Name" wins over "name" when both exist. Among other
    // spellings the first in the object's key order is taken. The pointer returned leads into obj
    // and is valid only as long as the parsed document.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != want.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = Lower(key[i]) == Lower(want[i]);
        if (same) return &*it;
    }
    return nullptr;
}

void R(const json& j, std::optional<std::string>& v) {
    v.reset();
    if (j.is_string()) v = j.get<std::string>();
}
void R(const json& j, bool& v) {
    // Only a JSON true gives true; the number 1 or the string "true" reads as false.
    v = j.is_boolean() && j.get<bool>();
}
void R(const json& j, float& v) {
    // Anything but a number becomes 0, including the null that Float writes for an infinite or NaN
    // value.
    v = j.is_number() ? static_cast<float>(j.get<double>()) : 0.f;
}
void R(const json& j, double& v) {
    v = j.is_number() ? j.get<double>() : 0.0;
}
void R(const json& j, int32_t& v) {
    v = 0;
    // A number written with a fraction, such as 2.0, is not an integer to the library and leaves
    // 0. So does 3000000000, which is above INT32_MAX and is dropped instead of being cut to 32
    // bits.
    if (j.is_number_integer()) {
        const int64_t n = j.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) v = static_cast<int32_t>(n);
    }
}
void R(const json& j, uint64_t& v) {
    v = 0;
    // The parser marks non-negative whole numbers as unsigned, so -1, 5.0 and a quoted number all
    // leave 0.
    if (j.is_number_unsigned()) v = j.get<uint64_t>();
}

template <class T, class F>
void Each(const json& obj, const char* name, T& field, F read) {
    // Reset to T{} first, so a missing member leaves zero, false or an unset optional, not an
    // initialiser the record may declare.
    field = T{};
    if (const json* m = Member(obj, name)) read(*m, field);
}
// The member's name serves as the JSON key, so renaming a member changes what is looked up in
// stored saves. The generic lambda lets overload resolution pick R by the field's type.
#define SB_FIELD(obj, rec, name) Each(obj, #name, rec.name, [](const json& value, auto& f) { R(value, f); })

void R(const json& j, vector3& v);
void R(const json& j, vector4& v);
template <class T>
void R(const json& j, std::optional<T>& v);
template <class T>
void R(const json& j, std::optional<std::vector<T>>& v);
void R(const json& j, Sandbox_Save_WireData& v);
void R(const json& j, Sandbox_Save_WireProp& v);
void R(const json& j, Sandbox_Save_PhysicalMaterial& v);
void R(const json& j, Sandbox_Save_PropPart& v);
void R(const json& j, Sandbox_Save_SynchronizedProp& v);
void R(const json& j, Sandbox_Save_Prop& v);
void R(const json& j, Sandbox_WeldContainer& v);
void R(const json& j, Sandbox_ToolContainer& v);

// For nested records. Strings and lists have closer matching overloads: the plain optional string
// function and the more specialised template below. Any object, even an empty one, gives a set
// value with default fields.
template <class T>
void R(const json& j, std::optional<T>& v) {
    v.reset();
    if (!j.is_object()) return;
    v.emplace();
    R(j, *v);
}
template <class T>
void R(const json& j, std::optional<std::vector<T>>& v) {
    v.reset();
    if (!j.is_array()) return;
    v.emplace();
    // Skipped entries leave no gap: [null, {}] yields a list with one default record, so positions
    // in the list need not match those in the array.
    for (const json& item : j) {
        if (!item.is_object()) continue;  // a null entry or another value holds no record
        T record;
        R(item, record);
        v->push_back(std::move(record));
    }
}

// If j is not an object, Member finds nothing and every component ends up 0.
void R(const json& j, vector3& v) {
    SB_FIELD(j, v, x);
    SB_FIELD(j, v, y);
    SB_FIELD(j, v, z);
}
void R(const json& j, vector4& v) {
    SB_FIELD(j, v, x);
    SB_FIELD(j, v, y);
    SB_FIELD(j, v, z);
    SB_FIELD(j, v, w);
}
void R(const json& j, Sandbox_Save_WireData& v) {
    SB_FIELD(j, v, ThisName);
    SB_FIELD(j, v, ThisType);
    SB_FIELD(j, v, ThisWireType);
    SB_FIELD(j, v, TargetGUID);
    SB_FIELD(j, v, TargetName);
    SB_FIELD(j, v, AllowedTargetType);
    SB_FIELD(j, v, Connected);
}
void R(const json& j, Sandbox_Save_WireProp& v) {
    SB_FIELD(j, v, PropName);
    SB_FIELD(j, v, PropGUID);
    SB_FIELD(j, v, OwnerID);
    SB_FIELD(j, v, InputWires);
    SB_FIELD(j, v, OutputWires);
}
void R(const json& j, Sandbox_Save_PhysicalMaterial& v) {
    SB_FIELD(j, v, DynamicFriction);
    SB_FIELD(j, v, StaticFriction);
    SB_FIELD(j, v, Bounciness);
}
void R(const json& j, Sandbox_Save_PropPart& v) {
    SB_FIELD(j, v, ParrentGUID);
    SB_FIELD(j, v, UniqueID);
    SB_FIELD(j, v, IsTrigger);
    SB_FIELD(j, v, PhysicsChanged);
    SB_FIELD(j, v, ColorChanged);
    SB_FIELD(j, v, WeightChanged);
    SB_FIELD(j, v, LayerChanged);
    SB_FIELD(j, v, NewLayer);
    SB_FIELD(j, v, MaterialName);
    SB_FIELD(j, v, Weight);
    SB_FIELD(j, v, newColor);
    SB_FIELD(j, v, PhysicalMaterial);
}
void R(const json& j, Sandbox_Save_SynchronizedProp& v) {
    SB_FIELD(j, v, GUID);
    SB_FIELD(j, v, position);
    SB_FIELD(j, v, rotation);
    SB_FIELD(j, v, scale);
    SB_FIELD(j, v, Frozen);
    SB_FIELD(j, v, PropParts);
}
void R(const json& j, Sandbox_Save_Prop& v) {
    SB_FIELD(j, v, PropName);
    SB_FIELD(j, v, ResourceName);
    SB_FIELD(j, v, OwnerID);
    SB_FIELD(j, v, Synchronized);
}
void R(const json& j, Sandbox_WeldContainer& v) {
    SB_FIELD(j, v, GUID_From);
    SB_FIELD(j, v, UniqueID_From);
    SB_FIELD(j, v, GUID_To);
    SB_FIELD(j, v, UniqueID_To);
}
void R(const json& j, Sandbox_ToolContainer& v) {
    SB_FIELD(j, v, ToolTag);
    SB_FIELD(j, v, GUID);
    SB_FIELD(j, v, Data);
}

/// The text as one JSON object, or null; never throws.
std::optional<json> Parse(std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value. A
    // valid text whose root is an array, number or null is turned down as well.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

namespace SandboxSaveJson {

std::string Float(float v) {
    if (!std::isfinite(v)) return "null";  // JSON has no such number; a reader keeps its default
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back as the same float, and
    // it ignores the locale, so the decimal sign is always a point. 0.1f becomes "0.1", not the
    // longer digits of its double value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, result.ptr);
    // Keeps whole values recognisable as floating point: 1 becomes "1.0", while "1e+20" already
    // has an exponent and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string Double(double v) {
    if (!std::isfinite(v)) return "null";
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Noon on 1970-01-01 is 43200 seconds and gives 25569.5. The argument must already be in local
// time, because the load page's DateText prints the date without any zone shift.
double OleDate(double localUnixSeconds) {
    // 1970-01-01 is day 25569 of the OLE calendar.
    return 25569.0 + localUnixSeconds / 86400.0;
}

// Time goes through D because a float is too coarse: near 45000 its steps are 1/256 of a day, more
// than five minutes. FolderPath is not written.
std::string Write(const Sandbox_Save_Manifest& v) {
    return Obj()
        .Str("Name", v.Name)
        .Str("Description", v.Description)
        .D("Time", v.Time)
        .Str("Version", v.Version)
        .Str("IconName", v.IconName)
        .Str("SceneName", v.SceneName)
        .Done();
}
std::string Write(const Sandbox_WireData& v) {
    return Obj().Raw("AllWireProps", W(v.AllWireProps)).Done();
}
std::string Write(const Sandbox_PropData& v) {
    return Obj()
        .Raw("AllProps", W(v.AllProps))
        .Raw("AllWelds", W(v.AllWelds))
        .Raw("AllTools", W(v.AllTools))
        .Done();
}
std::string Write(const Sandbox_Truster& v) {
    return Obj()
        .F("Force", v.Force)
        .Str("ForwardEvent", v.ForwardEvent)
        .Str("BackwardEvent", v.BackwardEvent)
        .Done();
}
std::string Write(const Sandbox_Dynamite& v) {
    return Obj()
        .Str("ExplosionEvent", v.ExplosionEvent)
        .B("DestroyAfterExplosion", v.DestroyAfterExplosion)
        .F("Damage", v.Damage)
        .F("Radius", v.Radius)
        .Done();
}
std::string Write(const Sandbox_Trigger& v) {
    return Obj().Str("Event", v.Event).Done();
}
std::string Write(const Sandbox_TextMonitor& v) {
    return Obj().Str("TextData", v.TextData).Done();
}
// Key spellings such as AttachUnicalID, or ParrentGUID in the prop parts, belong to the stored
// format. Correcting one would leave the value unread in existing saves.
std::string Write(const Sandbox_Balloons& v) {
    return Obj()
        .F("Force", v.Force)
        .Raw("AttachPoint", W(v.AttachPoint))
        .Str("AttachGUID", v.AttachGUID)
        .Str("AttachUnicalID", v.AttachUnicalID)
        .F("MaxDistance", v.MaxDistance)
        .B("ConnectedToProp", v.ConnectedToProp)
        .Done();
}

// The record is cleared before parsing, so a failed read leaves defaults and no old values.
// FolderPath is not among the members read, so the caller must set it after this call. True means
// only that the text was an object: "{}" succeeds with every field at its default.
bool Read(std::string_view text, Sandbox_Save_Manifest& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, Name);
    SB_FIELD(*j, v, Description);
    SB_FIELD(*j, v, Time);
    SB_FIELD(*j, v, Version);
    SB_FIELD(*j, v, IconName);
    SB_FIELD(*j, v, SceneName);
    return true;
}
bool Read(std::string_view text, Sandbox_WireData& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, AllWireProps);
    return true;
}
// A list that is missing or not an array stays unset without failing the read, so callers have to
// test each list before using it.
bool Read(std::string_view text, Sandbox_PropData& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, AllProps);
    SB_FIELD(*j, v, AllWelds);
    SB_FIELD(*j, v, AllTools);
    return true;
}
bool Read(std::string_view text, Sandbox_Truster& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, Force);
    SB_FIELD(*j, v, ForwardEvent);
    SB_FIELD(*j, v, BackwardEvent);
    return true;
}
// Missing numbers read as 0 and a missing DestroyAfterExplosion as false, even where the text
// otherwise reads well.
bool Read(std::string_view text, Sandbox_Dynamite& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, ExplosionEvent);
    SB_FIELD(*j, v, DestroyAfterExplosion);
    SB_FIELD(*j, v, Damage);
    SB_FIELD(*j, v, Radius);
    return true;
}
bool Read(std::string_view text, Sandbox_Trigger& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, Event);
    return true;
}
bool Read(std::string_view text, Sandbox_TextMonitor& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, TextData);
    return true;
}
bool Read(std::string_view text, Sandbox_Balloons& v) {
    v = {};
    const auto j = Parse(text);
    if (!j) return false;
    SB_FIELD(*j, v, Force);
    SB_FIELD(*j, v, AttachPoint);
    SB_FIELD(*j, v, AttachGUID);
    SB_FIELD(*j, v, AttachUnicalID);
    SB_FIELD(*j, v, MaxDistance);
    SB_FIELD(*j, v, ConnectedToProp);
    return true;
}

}  // namespace SandboxSaveJson

}  // namespace vantrel
