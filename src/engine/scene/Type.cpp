/*
 * Keeps a registry of described types and turns their fields from content nodes into values, and
 * from values into JSON. A type is registered with its hooks first and described on its first
 * lookup, which fills the tables that LoadStruct, StructJson and CopyStruct walk. Load functions
 * return false and record an error in the LoadContext instead of throwing. Links to other objects
 * are only collected while loading; ResolveLinks applies them later, when their targets can be
 * found.
 */
#include "engine/scene/Type.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"

namespace vantrel {

// Each prefix is removed wherever it occurs, template arguments included, while inner namespaces
// stay: "vantrel::ui::Button" becomes "ui::Button".
std::string CleanTypeName(const std::type_info& type) {
    std::string name = KindName(type);
    for (const char* prefix : {"vantrel::", "class ", "struct "})
        for (std::size_t at; (at = name.find(prefix)) != std::string::npos;)
            name.erase(at, std::strlen(prefix));
    return name;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Overloads share a name, so this can give several results; FindMethod picks a single one by its
// key.
std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view methodName) const {
    std::vector<const MethodInfo*> out;
    for (const MethodInfo& m : methods)
        if (m.name == methodName) out.push_back(&m);
    return out;
}

const MethodInfo* TypeInfo::FindMethod(const MethodKey& key) const {
    for (const MethodInfo& m : methods)
        if (m.key == key) return &m;
    return nullptr;
}

const ActionInfo* TypeInfo::FindAction(std::string_view actionName) const {
    for (const ActionInfo& a : actions)
        if (a.name == actionName) return &a;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const TypeHooks& hooks) {
    // Adding a type again returns the entry already there, so references handed out earlier keep
    // naming the same TypeInfo.
    if (auto known = byType_.find(hooks.type); known != byType_.end()) return *known->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = CleanTypeName(*hooks.type);
    info->cppType = hooks.type;
    info->isComponent = hooks.isComponent;
    info->isInstance = hooks.isInstance;
    if (hooks.create) info->create = hooks.create;
    info->isAsset = hooks.isAsset;
    info->isAssetInstance = hooks.isAssetInstance;
    if (hooks.createAsset) info->createAsset = hooks.createAsset;
    info->describe = hooks.describe;
    return Insert(std::move(info));
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // The maps hold plain pointers to an entry owned by types_. It sits on the heap, so they stay
    // valid when that vector grows.
    TypeInfo& stored = *info;
    byName_[stored.name] = &stored;
    // Content names a class by its name without namespaces, as long as that name is unique.
    const std::size_t colon = stored.name.rfind("::");
    if (colon != std::string::npos) {
        const std::string shortName = stored.name.substr(colon + 2);
        auto [it, fresh] = byShortName_.emplace(shortName, &stored);
        // A null entry marks an ambiguous short name: after "ui::Button" and "game::Button",
        // looking up "Button" finds nothing. The entry must stay rather than be erased, or a third
        // such class would claim the name.
        if (!fresh && it->second != &stored) it->second = nullptr;
    }
    byType_[stored.cppType] = &stored;
    types_.push_back(std::move(info));
    return stored;
}

// Runs describe once per type, even with several threads asking. Waiting until the first lookup
// keeps registration itself from running it. If describe throws, the next lookup tries again. Null
// passes through, which covers ambiguous short names.
TypeInfo* TypeRegistry::Described(TypeInfo* info) {
    if (info && info->describe) std::call_once(info->described, info->describe, *info);
    return info;
}

// Full names go first, so a class without a namespace wins over the short name of a namespaced
// one.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it != byName_.end()) return Described(it->second);
    auto shortIt = byShortName_.find(std::string(name));
    return shortIt == byShortName_.end() ? nullptr : Described(shortIt->second);
}

// The address lookup is the quick path; the scan compares the types themselves and runs only when
// the address is unknown.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(&type);
    if (it != byType_.end()) return Described(it->second);
    // type_info objects of one type may differ between libraries; names do not.
    for (const auto& t : types_)
        if (*t->cppType == type) return Described(t.get());
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(Described(t.get()));
    return out;
}

// Loading values ----------------------------------------------------------------------------------------

namespace FieldText {

namespace {
bool Scalar(const ContentNode& node, LoadContext& ctx, const char* what) {
    if (node.IsScalar()) return true;
    ctx.Error(node, std::string("expected ") + what);
    return false;
}
}  // namespace

bool LoadBool(const ContentNode& node, bool& out, LoadContext& ctx) {
    if (!Scalar(node, ctx, "true or false")) return false;
    std::string v = node.scalar;
    for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The comma expression stores the value and returns true for success, so a loaded "no" sets
    // out to false and still returns true.
    if (v == "true" || v == "yes" || v == "on" || v == "1") return out = true, true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return out = false, true;
    ctx.Error(node, "expected true or false, not '" + node.scalar + "'");
    return false;
}

bool LoadInteger(const ContentNode& node, int64_t& out, int64_t lo, int64_t hi, LoadContext& ctx) {
    if (!Scalar(node, ctx, "a whole number")) return false;
    const std::string& s = node.scalar;
    int64_t v = 0;
    // from_chars skips no spaces and accepts no leading plus. It also stops quietly at the first
    // foreign character, so end must be compared: "12px" parses as 12 but leaves end before the p.
    // A number too large for int64_t comes back as an error. out is written only after all checks
    // pass.
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size() || v < lo || v > hi) {
        ctx.Error(node, fmt::format("expected a whole number from {} to {}, not '{}'", lo, hi, s));
        return false;
    }
    out = v;
    return true;
}

bool LoadUnsigned(const ContentNode& node, uint64_t& out, uint64_t hi, LoadContext& ctx) {
    if (!Scalar(node, ctx, "a whole number")) return false;
    const std::string& s = node.scalar;
    uint64_t v = 0;
    // For an unsigned target from_chars takes no minus sign, so "-1" is refused rather than
    // wrapped to a huge value.
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size() || v > hi) {
        ctx.Error(node, fmt::format("expected a whole number from 0 to {}, not '{}'", hi, s));
        return false;
    }
    out = v;
    return true;
}

bool LoadDouble(const ContentNode& node, double& out, LoadContext& ctx) {
    if (!Scalar(node, ctx, "a number")) return false;
    std::string s = node.scalar;
    // Covers the spellings with a leading dot as well as the words that Number writes.
    if (s == ".inf" || s == "inf" || s == "Infinity") return out = INFINITY, true;
    if (s == "-.inf" || s == "-inf" || s == "-Infinity") return out = -INFINITY, true;
    if (s == ".nan" || s == "nan" || s == "NaN") return out = NAN, true;
    double v = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size()) {
        ctx.Error(node, "expected a number, not '" + s + "'");
        return false;
    }
    out = v;
    return true;
}

// A sequence must have exactly count entries. They are written one by one, so when the third of
// [1, 2, x] fails, the first two are already stored.
bool LoadFloats(const ContentNode& node, float* out, int count, LoadContext& ctx) {
    if (node.IsScalar()) {
        // One number sets every component: "scale: 2".
        double v;
        if (!LoadDouble(node, v, ctx)) return false;
        for (int i = 0; i < count; ++i) out[i] = static_cast<float>(v);
        return true;
    }
    if (!node.IsSequence() || static_cast<int>(node.items.size()) != count) {
        ctx.Error(node, fmt::format("expected {} numbers", count));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        double v;
        if (!LoadDouble(node.items[static_cast<std::size_t>(i)], v, ctx)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool LoadColor(const ContentNode& node, Color& out, LoadContext& ctx) {
    if (node.IsScalar() && !node.scalar.empty() && node.scalar[0] == '#') {
        const std::string& s = node.scalar;
        if (s.size() != 7 && s.size() != 9) {
            ctx.Error(node, "expected a colour as #RRGGBB or #RRGGBBAA");
            return false;
        }
        unsigned parts[4] = {0, 0, 0, 255};
        // i counts hex digits after the '#', two per channel. "#FF8000" gives 255, 128 and 0, and
        // alpha keeps its preset 255, so the colour is about (1, 0.502, 0, 1).
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            auto [end, error] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, parts[i / 2], 16);
            if (error != std::errc() || end != s.data() + 3 + i) {
                ctx.Error(node, "expected a colour as #RRGGBB or #RRGGBBAA");
                return false;
            }
        }
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return true;
    }
    if (node.IsSequence() && node.items.size() == 3) {
        // Three numbers leave alpha out, so it is made opaque first. Passing &out.r relies on the
        // channels lying side by side in the order r, g, b, a.
        out.a = 1;
        return LoadFloats(node, &out.r, 3, ctx);
    }
    // A single number lands here too and sets all four channels: 0.5 means half alpha as well.
    return LoadFloats(node, &out.r, 4, ctx);
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20)
                    out += fmt::format("\\u{:04x}", ch);
                else
                    out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

// JSON has no literal for NaN or infinity, so they are written as strings.
std::string Number(double value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return fmt::format("{}", value);
}

std::string Floats(const float* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += Number(values[i]);
    }
    return out + "]";
}

// A component is written as its owner's path, so the text alone does not tell a link to an object
// from one to its component.
std::string LinkJson(const Object* target) {
    if (!target) return "null";
    if (auto* o = dynamic_cast<const SceneObject*>(target)) return Quote(o->Path());
    if (auto* c = dynamic_cast<const Component*>(target)) return Quote(c->Owner().Path());
    return Quote(target->Name());
}

// The first match in component order wins when an object has several of the kind.
Component* FindLinkedComponent(SceneObject& object, bool (*isInstance)(const Component&)) {
    for (const auto& c : object.Components())
        if (isInstance(*c)) return c.get();
    return nullptr;
}

// A null node succeeds and changes nothing, and fields the node does not name keep their values.
// An unknown field fails the load but not the loop, so one pass reports every bad field and still
// loads the good ones.
bool LoadStruct(const TypeInfo& type, void* self, const ContentNode& node, LoadContext& ctx) {
    if (node.IsNull()) return true;
    if (!node.IsMap()) {
        ctx.Error(node, "expected the fields of " + type.name);
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : node.entries) {
        const FieldInfo* f = type.FindField(key);
        if (!f || !f->load) {
            ctx.Error(value, "unknown field '" + key + "' of " + type.name);
            ok = false;
            continue;
        }
        // Uses &= because && would skip the remaining loads after the first failure.
        ok &= f->load(self, value, ctx);
    }
    return ok;
}

std::string StructJson(const TypeInfo& type, const void* self) {
    std::string out = "{";
    bool first = true;
    for (const FieldInfo& f : type.fields) {
        if (!first) out += ",";
        first = false;
        out += Quote(f.name) + ":" + f.toJson(self);
    }
    return out + "}";
}

// Fields without a copy function are left as they are in dst.
void CopyStruct(const TypeInfo& type, const void* src, void* dst, const CopyContext& ctx) {
    for (const FieldInfo& f : type.fields)
        if (f.copy) f.copy(src, dst, ctx);
}

}  // namespace FieldText

// Load context ------------------------------------------------------------------------------------------

void LoadContext::Error(const ContentNode& node, const std::string& what) {
    errors_.push_back(node.Where() + ": " + what);
}

// Records the current root and the component being loaded with the link, since both members may
// have changed by the time it is resolved.
void LoadContext::Link(const ContentNode& node, std::function<bool(SceneObject*)> apply) {
    links_.push_back({node, std::move(apply), root, loading});
}

// The stored apply may write into the component, so its links have to go before it does.
void LoadContext::DropLinksOf(const Component& component) {
    std::erase_if(links_, [&](const PendingLink& link) { return link.owner == &component; });
}

void LoadContext::ResolveLinks(const Resolver& resolve) {
    std::vector<PendingLink> links;
    // Swapped out first, so that links added by an apply go into the emptied list instead of
    // disturbing this loop; they wait for the next call.
    links.swap(links_);
    for (PendingLink& link : links) {
        SceneObject* target = resolve(link.node.scalar, link.root);
        if (!target)
            Error(link.node, "unknown link '" + link.node.scalar + "'");
        else if (!link.apply(target))
            Error(link.node, "'" + link.node.scalar + "' has no component of the kind this link needs");
    }
}

}  // namespace vantrel
