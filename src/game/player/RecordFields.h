#pragma once
// Content loading for the designers' records of the body, whose links must follow a template's copy.
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"

namespace vantrel {

/// FieldTraits of a record that lists its members in Members() and remaps its links in Remap().
template <class R>
struct LinkedRecordTraits {
    static std::vector<RecordMember<R>> Members();
    /// Links inside the record that point into the copied tree; none by default.
    static void Remap(const R&, R&, const CopyContext&) {}

    static bool Load(const ContentNode& n, R& v, LoadContext& c) {
        v = R();
        if (n.IsNull()) return true;
        if (!n.IsMap()) return c.Error(n, "expected the fields of a record"), false;
        const std::vector<RecordMember<R>> members = Members();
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
    static void Copy(const R& src, R& dst, const CopyContext& ctx) {
        dst = src;
        Remap(src, dst, ctx);
    }
    static std::string ToJson(const R& v) {
        std::string out = "{";
        for (const RecordMember<R>& m : Members()) {
            if (out.size() > 1) out += ",";
            out += FieldText::Quote(m.name) + ":" + m.toJson(v);
        }
        return out + "}";
    }
};

}  // namespace vantrel
