/*
 * Applies a named skin to the renderers of an item and tells the content loader how to read the
 * skin records. SetSkin starts a routine that finds the packaged template for the weapon and skin,
 * then hands the layers of its SkinContainer to the renderers in order. LastSkin ends up as the
 * applied name, or empty when no template was found.
 */
#include "game/player/SkinHelper.h"

#include <map>

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/player/RecordFields.h"

namespace vantrel {

template <>
struct FieldTraits<SkinLayerContainer> : LinkedRecordTraits<SkinLayerContainer> {};
template <>
std::vector<RecordMember<SkinLayerContainer>> LinkedRecordTraits<SkinLayerContainer>::Members() {
    return {Member("SkinType", &SkinLayerContainer::SkinType),
            Member("Materials", &SkinLayerContainer::Materials),
            Member("Texture", &SkinLayerContainer::Texture)};
}
template <>
struct FieldTraits<SkinRenderer> : LinkedRecordTraits<SkinRenderer> {};
template <>
std::vector<RecordMember<SkinRenderer>> LinkedRecordTraits<SkinRenderer>::Members() {
    return {Member("Renderer", &SkinRenderer::Renderer), Member("SupportColor", &SkinRenderer::SupportColor)};
}
// After the plain copy the link still points at the renderer in the source tree. CopyField
// redirects it to the copy's own renderer; without this a copied item would refer to the
// template's.
template <>
void LinkedRecordTraits<SkinRenderer>::Remap(const SkinRenderer& src, SkinRenderer& dst,
                                             const CopyContext& ctx) {
    CopyField(src.Renderer, dst.Renderer, ctx);
}

void SkinContainer::Describe(Type<SkinContainer>& type) {
    type.Field("Containers", &SkinContainer::Containers);
}

void SkinHelper::Describe(Type<SkinHelper>& type) {
    type.Field("Renderers", &SkinHelper::Renderers);
    type.Field("SkinRenderers", &SkinHelper::SkinRenderers);
    type.Field("Weapon", &SkinHelper::Weapon);
    type.State("LastSkin", &SkinHelper::LastSkin);
}

bool SkinHelper::AnySupportColor() const {
    for (const SkinRenderer& r : SkinRenderers)
        if (r.SupportColor) return true;
    return false;
}

/// A name that stays one file name inside its folder.
static bool PlainName(const std::string& name) {
    // The ".." test covers the whole name, so "a..b" is refused as well as "..".
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Weapon "rifle" with skin "Red" loads "players/skins/rifle_Red". A template without a
// SkinContainer counts as not found, so the caller may use that component untested.
SceneObject* SkinHelper::FindSkinTemplate(const std::string& weapon, const std::string& skin) {
    // The skin name comes from a peer: it may only pick one of the packaged skin templates.
    if (!PlainName(weapon) || !PlainName(skin)) return nullptr;
    SceneObject* found = Resources::LoadTemplate("players/skins/" + weapon + "_" + skin);
    if (!found || !found->GetComponent<SkinContainer>()) return nullptr;
    return found;
}

void SkinHelper::SetSkin(const std::string& skin) {
    RestartRoutine(&SkinHelper::SetSkinRoutine, skin);
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Routine SkinHelper::SetSkinRoutine(std::string skin) {
    if (skin.empty() || skin == "None") skin = "Standard";
    co_await NextFrame();
    SceneObject* found = FindSkinTemplate(Weapon, skin);
    if (found) {
        const SkinContainer& container = *found->GetComponent<SkinContainer>();
        // Maps the name of a renderer's former material to its replacement, so i counts distinct
        // materials, not renderers. With materials A, B, A the first takes layer 0, the second
        // layer 1, and the third reuses the result of A.
        std::map<std::string, std::shared_ptr<Material>> applied;
        std::size_t i = 0;
        for (const Ref<MeshRenderer>& r : Renderers) {
            if (!r) continue;
            const std::shared_ptr<Material>& shared = r->SharedMaterial();
            const std::string key = shared ? shared->Name() : std::string();
            if (auto it = applied.find(key); it != applied.end()) {
                r->SetSharedMaterial(it->second);
                continue;
            }
            // Goes on rather than stops, since a later renderer may share a material that has
            // already been replaced.
            if (i >= container.Containers.size()) continue;
            const SkinLayerContainer& layer = container.Containers[i];
            std::shared_ptr<Material> material;
            if (layer.SkinType == 1) {
                r->GetMaterial().SetMainTexture(Texture::Load(layer.Texture));
                // Read back after the texture is set, so later renderers with the same key get
                // this very material.
                material = r->SharedMaterial();
            } else if (!layer.Materials.empty()) {
                material = MeshRenderer::NamedMaterial(layer.Materials[0]);
                r->SetSharedMaterial(material);
            }
            applied[key] = material;
            ++i;
        }
        LastSkin = skin;
    } else {
        // The renderers keep what they wore; only the remembered name is cleared.
        Log::Info("Clear item {}", skin);
        LastSkin.clear();
    }
    co_await EndOfFrame();
}

}  // namespace vantrel
