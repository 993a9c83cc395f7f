/*
 * Paints a ball model by slot: a caller gives an index, and the group of renderers listed under it
 * takes the colour together.
 */
#include "game/golf/ui/Golf_Ball_Info.h"

#include "base/Log.h"
#include "engine//render/MeshRenderer.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

const std::vector<RecordMember<GolfColorSlot>>& GolfColorSlot::Members() {
    static const std::vector<RecordMember<GolfColorSlot>> members = {
        Member("Renderers", &GolfColorSlot::Renderers),
        Member("DefaultColor", &GolfColorSlot::DefaultColor),
    };
    return members;
}

void GolfColorSlot::SetColor(Color c) const {
    // Empty references are skipped, so a slot with one missing part still colours the rest.
    for (const Ref<MeshRenderer>& r : Renderers)
        if (r) r->SetColor(c);
}

void Golf_Ball_Info::Describe(Type<Golf_Ball_Info>& type) {
    type.Field("SupportColorize", &Golf_Ball_Info::SupportColorize);
    type.Field("Complects", &Golf_Ball_Info::Complects);
}

bool Golf_Ball_Info::ChangeColor(int32_t id, Color color) {
    // Both ends are checked before the cast to an unsigned index; with 3 slots, ids 0 to 2 pass
    // and 3 is refused.
    if (id < 0 || id >= static_cast<int32_t>(Complects.size())) {
        Log::Error("Golf_Ball_Info: no colour slot {}", id);
        return false;
    }
    Complects[static_cast<std::size_t>(id)].SetColor(color);
    return true;
}

}  // namespace vantrel
