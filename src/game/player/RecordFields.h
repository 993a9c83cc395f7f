#pragma once
// Content loading for the designers' records of the body, whose links must follow a template's copy.
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"

namespace vantrel {

/// FieldTraits of a record that lists its members in Members() and remaps its links in Remap(); loading
/// and printing are the shared record loader's, only the copy is the body's own.
template <class R>
struct LinkedRecordTraits {
    static std::vector<RecordMember<R>> Members();
    /// Links inside the record that point into the copied tree; none by default.
    static void Remap(const R&, R&, const CopyContext&) {}

    static bool Load(const ContentNode& n, R& v, LoadContext& c) {
        return LoadRecordMembers(Members(), n, v, c);
    }
    static void Copy(const R& src, R& dst, const CopyContext& ctx) {
        dst = src;
        Remap(src, dst, ctx);
    }
    static std::string ToJson(const R& v) { return RecordMembersJson(Members(), v); }
};

}  // namespace vantrel
