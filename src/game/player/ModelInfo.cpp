/*
 * Decides how a player model is drawn for the player who wears it and for everyone else. On start
 * the component looks through its parents for the body it belongs to, then either leaves only the
 * shadow or makes the figure fully visible. HideModel and ShowModel switch layers and shadow-only
 * drawing together, and share LastHided so that a repeated call does nothing.
 */
#include "game/player/ModelInfo.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoExtensions.h"
#include "game/player/PersonController.h"
#include "game/player/PlayerRpc.h"
#include "game/player/RecordFields.h"
#include "game/player/ToModelLinks.h"

namespace vantrel {

template <>
struct FieldTraits<OtherAttach> : LinkedRecordTraits<OtherAttach> {};
template <>
std::vector<RecordMember<OtherAttach>> LinkedRecordTraits<OtherAttach>::Members() {
    // sum is left out because OnStart works it out from Weapon; until then it is 0.
    return {Member("Weapon", &OtherAttach::Weapon), Member("Target", &OtherAttach::Target)};
}
template <>
void LinkedRecordTraits<OtherAttach>::Remap(const OtherAttach& src, OtherAttach& dst,
                                            const CopyContext& ctx) {
    // Target is the one member that refers to a scene object, so it alone goes through the copy
    // context.
    CopyField(src.Target, dst.Target, ctx);
}

void ModelInfo::Describe(Type<ModelInfo>& type) {
    type.Field("HatAttachPoint", &ModelInfo::HatAttachPoint);
    type.Field("LeftHand", &ModelInfo::LeftHand);
    type.Field("RightHand", &ModelInfo::RightHand);
    type.Field("RifleCenter", &ModelInfo::RifleCenter);
    type.Field("PistolCenter", &ModelInfo::PistolCenter);
    type.Field("GrenadeCenter", &ModelInfo::GrenadeCenter);
    type.Field("KnifeCenter", &ModelInfo::KnifeCenter);
    type.Field("HeadPoint", &ModelInfo::HeadPoint);
    type.Field("Others", &ModelInfo::Others);
    type.Field("SetLayers", &ModelInfo::SetLayers);
    type.Field("Renderers", &ModelInfo::Renderers);
    type.State("LastHided", &ModelInfo::LastHided);
}

void ModelInfo::OnStart() {
    try {
        for (OtherAttach& other : Others) other.sum = ExtendMethods::CalculateSum(other.Weapon);
        ToModelLinks* links = Owner().GetComponentInParent<ToModelLinks>();
        PersonController* person = links ? links->PersonController.Get() : nullptr;
        if (person) View = person->VView;
        // A model outside a body (a corpse) is always drawn.
        if (person && ViewIsMine(View.Get())) {
            // Only the first-person view hides the own figure; in third person it must stay drawn.
            if (!person || person->CurrentPerson == Person::FirstPerson) ModelToShadows();
        } else {
            // ShowModel returns at once unless LastHided is set, so the flag is raised first to
            // force layers and renderers to be written.
            LastHided = true;
            ShowModel();
        }
    } catch (const std::exception&) {
    }
}

void ModelInfo::HideModel() {
    if (LastHided) return;
    for (const Ref<SceneObject>& o : SetLayers)
        if (o) o->SetLayer(12);
    for (const Ref<MeshRenderer>& r : Renderers)
        if (r) r->SetShadowOnly(true);
    LastHided = true;
}

void ModelInfo::ShowModel() {
    if (!LastHided) return;
    // The objects go to layer 0 whatever layer they had before HideModel moved them.
    for (const Ref<SceneObject>& o : SetLayers)
        if (o) o->SetLayer(0);
    for (const Ref<MeshRenderer>& r : Renderers)
        if (r) r->SetShadowOnly(false);
    LastHided = false;
}

// LastHided stays as it was, so a first HideModel after this still runs and moves the layers too.
void ModelInfo::ModelToShadows() {
    for (const Ref<MeshRenderer>& r : Renderers)
        if (r) r->SetShadowOnly(true);
}

}  // namespace vantrel
