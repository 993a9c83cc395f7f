#pragma once
// Content loading for plain records nested in data assets: a record lists its members once, and its
// fields then load from a map like an asset's own fields.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/scene/FieldTraits.h"

namespace vantrel {

template <class R>
struct RecordMember {
    std::string name;
    std::function<bool(R&, const ContentNode&, LoadContext&)> load;
    std::function<std::string(const R&)> toJson;
    /// Copies the member into a clone's record, so that a link into the copied tree follows the copy.
    std::function<void(const R&, R&, const CopyContext&)> copy;
};

template <class R, class V>
RecordMember<R> Member(std::string name, V R::*member) {
    return {
        std::move(name),
        [member](R& r, const ContentNode& n, LoadContext& c) {
            return FieldTraits<V>::Load(n, r.*member, c);
        },
        [member](const R& r) { return FieldTraits<V>::ToJson(r.*member); },
        [member](const R& src, R& dst, const CopyContext& ctx) { CopyField(src.*member, dst.*member, ctx); }};
}

/// Copies a record into a clone: every member as its own field copies, links remapped.
template <class R>
void CopyRecordMembers(const std::vector<RecordMember<R>>& members, const R& src, R& dst,
                       const CopyContext& ctx) {
    dst = src;
    for (const RecordMember<R>& m : members)
        if (m.copy) m.copy(src, dst, ctx);
}

/// Loads a record from a map by its listed members; an unknown key is an error. Any record form can
/// share this, whether its members come from a static Members(), a free function or a local table.
template <class R>
bool LoadRecordMembers(const std::vector<RecordMember<R>>& members, const ContentNode& n, R& v,
                       LoadContext& c) {
    v = R();
    if (n.IsNull()) return true;
    if (!n.IsMap()) return c.Error(n, "expected the fields of a record"), false;
    bool ok = true;
    for (const auto& [key, value] : n.entries) {
        bool known = false;
        for (const RecordMember<R>& m : members)
            if (m.name == key) {
                known = true;
                ok &= m.load(v, value, c);
            }
        if (!known) {
            c.Error(value, "unknown field '" + key + "'");
            ok = false;
        }
    }
    return ok;
}

/// The record's members as a JSON object, in listed order.
template <class R>
std::string RecordMembersJson(const std::vector<RecordMember<R>>& members, const R& v) {
    std::string out = "{";
    for (const RecordMember<R>& m : members) {
        if (out.size() > 1) out += ",";
        out += FieldText::Quote(m.name) + ":" + m.toJson(v);
    }
    return out + "}";
}

/// FieldTraits for a record whose members a free function lists, for records declared elsewhere.
template <class R, const std::vector<RecordMember<R>>& (*Members)()>
struct MemberListTraits {
    static bool Load(const ContentNode& n, R& v, LoadContext& c) {
        return LoadRecordMembers(Members(), n, v, c);
    }
    static void Copy(const R& src, R& dst, const CopyContext& ctx) {
        CopyRecordMembers(Members(), src, dst, ctx);
    }
    static std::string ToJson(const R& v) { return RecordMembersJson(Members(), v); }
};

/// FieldTraits for a record whose static Members() lists its loadable members.
template <class R>
struct RecordTraits {
    static bool Load(const ContentNode& n, R& v, LoadContext& c) {
        return LoadRecordMembers(R::Members(), n, v, c);
    }
    static void Copy(const R& src, R& dst, const CopyContext& ctx) {
        CopyRecordMembers(R::Members(), src, dst, ctx);
    }
    static std::string ToJson(const R& v) { return RecordMembersJson(R::Members(), v); }
};

}  // namespace vantrel
