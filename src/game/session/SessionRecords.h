#pragma once
// Content forms of the shared records that the session's templates set: teams, spectator options and
// reward lines.
#include <string>
#include <vector>

#include "game/core/MonoExtensions.h"
#include "game/core/RecordTraits.h"
#include "game/core/SharedRecords.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

const std::vector<RecordMember<RoleInfo>>& RoleInfoMembers();
const std::vector<RecordMember<SpectratorOptionInfo>>& SpectratorOptionMembers();
const std::vector<RecordMember<MoneySystem_Text>>& MoneyTextMembers();

/// RecordTraits for a record whose members are listed by a free function.
template <class R, const std::vector<RecordMember<R>>& (*Members)()>
struct ListedRecordTraits {
    static bool Load(const ContentNode& n, R& v, LoadContext& c) {
        v = R();
        if (n.IsNull()) return true;
        if (!n.IsMap()) return c.Error(n, "expected the fields of a record"), false;
        bool ok = true;
        for (const auto& [key, value] : n.entries) {
            bool known = false;
            for (const RecordMember<R>& m : Members())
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
    static std::string ToJson(const R& v) {
        std::string out = "{";
        for (const RecordMember<R>& m : Members()) {
            if (out.size() > 1) out += ",";
            out += FieldText::Quote(m.name) + ":" + m.toJson(v);
        }
        return out + "}";
    }
};

template <>
struct FieldTraits<RoleInfo> : ListedRecordTraits<RoleInfo, &RoleInfoMembers> {};
template <>
struct FieldTraits<SpectratorOptionInfo>
    : ListedRecordTraits<SpectratorOptionInfo, &SpectratorOptionMembers> {};
template <>
struct FieldTraits<MoneySystem_Text> : ListedRecordTraits<MoneySystem_Text, &MoneyTextMembers> {};

}  // namespace vantrel
