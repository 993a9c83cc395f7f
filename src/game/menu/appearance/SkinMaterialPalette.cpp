/*
 * Gives shared materials, found by name, the colours listed in a component as that component
 * wakes.
 */
#include "game/menu/appearance/SkinMaterialPalette.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

const std::vector<RecordMember<SkinMaterialColor>>& SkinMaterialColor::Members() {
    static const std::vector<RecordMember<SkinMaterialColor>> members = {
        Member("Name", &SkinMaterialColor::Name),
        Member("Color", &SkinMaterialColor::Color),
    };
    return members;
}

void SkinMaterialPalette::Describe(Type<SkinMaterialPalette>& type) {
    type.Field("Materials", &SkinMaterialPalette::Materials);
}

// Entries apply in list order, so when two carry the same name the later colour stays. An entry
// without a name is skipped.
void SkinMaterialPalette::OnAwake() {
    for (const SkinMaterialColor& m : Materials)
        if (!m.Name.empty()) MeshRenderer::NamedMaterial(m.Name)->SetColor(m.Color);
}

}  // namespace vantrel
