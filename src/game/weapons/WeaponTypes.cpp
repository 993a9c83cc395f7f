#include "game/weapons/WeaponTypes.h"

#include "engine/audio/AudioClip.h"

namespace vantrel {

const std::vector<RecordMember<WeaponInfo>>& WeaponInfo::Members() {
    static const std::vector<RecordMember<WeaponInfo>> members{
        Member("ShowName", &WeaponInfo::ShowName),
        Member("Name", &WeaponInfo::Name),
        Member("ResourceThirdName", &WeaponInfo::ResourceThirdName),
        Member("ResourceFirstName", &WeaponInfo::ResourceFirstName),
        Member("DefaultScale", &WeaponInfo::DefaultScale),
        Member("RotationLocal", &WeaponInfo::RotationLocal),
        Member("PositionLocal", &WeaponInfo::PositionLocal),
        Member("WeaponType", &WeaponInfo::WeaponType),
        Member("CanAIM", &WeaponInfo::CanAIM),
        Member("AmmoInMax", &WeaponInfo::AmmoInMax),
        Member("AmmoMax", &WeaponInfo::AmmoMax),
        Member("PickUpAudio", &WeaponInfo::PickUpAudio),
        Member("Icon", &WeaponInfo::Icon),
        Member("NotDropable", &WeaponInfo::NotDropable),
        Member("CanFire", &WeaponInfo::CanFire),
    };
    return members;
}

namespace {

/// Loads a record declared elsewhere from its listed members.
template <class R>
bool LoadListed(const std::vector<RecordMember<R>>& members, const ContentNode& n, R& v, LoadContext& c) {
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

template <class R>
std::string ListedJson(const std::vector<RecordMember<R>>& members, const R& v) {
    std::string out = "{";
    for (const RecordMember<R>& m : members) {
        if (out.size() > 1) out += ",";
        out += FieldText::Quote(m.name) + ":" + m.toJson(v);
    }
    return out + "}";
}

}  // namespace

const std::vector<RecordMember<SourceList>>& SourceListMembers() {
    static const std::vector<RecordMember<SourceList>> members{
        Member("ParticleType", &SourceList::ParticleType),
        Member("ClipList", &SourceList::ClipList),
        Member("ImpactList", &SourceList::ImpactList),
    };
    return members;
}

const std::vector<RecordMember<TagImpact>>& TagImpactMembers() {
    static const std::vector<RecordMember<TagImpact>> members{
        Member("TagName", &TagImpact::TagName),
        Member("ResourceName", &TagImpact::ResourceName),
    };
    return members;
}

const std::vector<RecordMember<DropItemData>>& DropItemDataMembers() {
    static const std::vector<RecordMember<DropItemData>> members{
        Member("ItemName", &DropItemData::ItemName),
        Member("DropResource", &DropItemData::DropResource),
    };
    return members;
}

bool FieldTraits<SourceList>::Load(const ContentNode& n, SourceList& v, LoadContext& c) {
    return LoadListed(SourceListMembers(), n, v, c);
}
std::string FieldTraits<SourceList>::ToJson(const SourceList& v) {
    return ListedJson(SourceListMembers(), v);
}
bool FieldTraits<TagImpact>::Load(const ContentNode& n, TagImpact& v, LoadContext& c) {
    return LoadListed(TagImpactMembers(), n, v, c);
}
std::string FieldTraits<TagImpact>::ToJson(const TagImpact& v) {
    return ListedJson(TagImpactMembers(), v);
}
bool FieldTraits<DropItemData>::Load(const ContentNode& n, DropItemData& v, LoadContext& c) {
    return LoadListed(DropItemDataMembers(), n, v, c);
}
std::string FieldTraits<DropItemData>::ToJson(const DropItemData& v) {
    return ListedJson(DropItemDataMembers(), v);
}

}  // namespace vantrel
