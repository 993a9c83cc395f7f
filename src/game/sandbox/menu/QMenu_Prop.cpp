/*
 * Registers the designer records behind the spawn menu and turns the paths they hold into
 * pictures, category content and render materials. A category names its QMenu_PropsDB by path,
 * that record lists the paths of its entries, and an entry names the template to spawn, so each
 * step is loaded only when asked for. Entry icons and render materials are kept after the first
 * request; category and material icons are looked up on each call.
 */
#include "game/sandbox/menu/QMenu_Prop.h"

#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GamemodeDB.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel {

namespace {
/// A picture of the content by resource path, with "\" read as "/" and the picture's extension added.
std::shared_ptr<Texture> LoadPicture(std::string path) {
    // "Preview\Crate" becomes "Preview/Crate" here and is loaded as "Preview/Crate.png".
    for (char& c : path)
        if (c == '\\') c = '/';
    // Tested before the extension is added, since an empty path would otherwise turn into a
    // request for ".png".
    if (path.empty()) return nullptr;
    return Texture::Load(path + ".png");
}
}  // namespace

void QMenu_Base::Describe(Type<QMenu_Base>& type) {
    type.Action("PageOpened", &QMenu_Base::PageOpened);
    type.Action("PageClosed", &QMenu_Base::PageClosed);
}

void QMenu_Prop::Describe(Type<QMenu_Prop>& type) {
    type.Field("ResourceName", &QMenu_Prop::ResourceName).Required();
    type.Field("PropSynchronizer", &QMenu_Prop::PropSynchronizer);
    type.Field("Volume", &QMenu_Prop::Volume);
    type.Field("Name", &QMenu_Prop::Name);
    type.Field("DisableWhenScale", &QMenu_Prop::DisableWhenScale);
    type.Field("All", &QMenu_Prop::All);
}

void QMenu_PropDB::Describe(Type<QMenu_PropDB>& type) {
    type.Field("ObjectResourceName", &QMenu_PropDB::ObjectResourceName).Required();
    type.Field("MyResourceName", &QMenu_PropDB::MyResourceName);
    type.Field("Name", &QMenu_PropDB::Name);
}

std::shared_ptr<Texture> QMenu_PropDB::Icon() {
    // The flag is separate from the pointer so that a null result is remembered too; testing icon_
    // alone would repeat the load each time the grid is drawn.
    if (!iconLoaded_) {
        icon_ = LoadPicture("Preview\\" + ObjectResourceName);
        iconLoaded_ = true;
    }
    return icon_;
}

void QMenu_PropsDB::Describe(Type<QMenu_PropsDB>& type) {
    type.Field("Objects_Resources", &QMenu_PropsDB::Objects_Resources);
    type.Field("LocalNames", &QMenu_PropsDB::LocalNames);
    type.Field("AutoBIG", &QMenu_PropsDB::AutoBIG);
    type.Field("DragDisabled", &QMenu_PropsDB::DragDisabled);
    type.Field("GlobalName", &QMenu_PropsDB::GlobalName);
}

std::string QMenu_PropsDB::ShowName() const {
    const bool russian = GamemodeDB::GameLang() == "ru";
    const std::size_t index = russian ? 1 : 0;
    // Slot 0 is the default name and slot 1 the Russian one. With a single local name, Russian
    // gives index 1, fails this test and falls back to LocalNames[0]; with none, either language
    // gets GlobalName.
    if (index < LocalNames.size()) return LocalNames[index];
    return LocalNames.empty() ? GlobalName : LocalNames[0];
}

void QMenu_PropsDB_Help::Describe(Type<QMenu_PropsDB_Help>& type) {
    type.Field("Props", &QMenu_PropsDB_Help::Props);
}

// isOpened is not listed because it is running state, set by QMenu_PropsPage::ReDraw and not by
// designers.
const std::vector<RecordMember<PropPageContainer>>& PropPageContainer::Members() {
    static const std::vector<RecordMember<PropPageContainer>> members = {
        Member("Name", &PropPageContainer::Name),
        Member("IconPath", &PropPageContainer::IconPath),
        Member("ObjectDB", &PropPageContainer::ObjectDB),
    };
    return members;
}

std::shared_ptr<Texture> PropPageContainer::Icon() const {
    return LoadPicture(IconPath);
}

// Null for an empty path, so callers test the result before they read the entries.
QMenu_PropsDB* PropPageContainer::DB() const {
    return ObjectDB.empty() ? nullptr : Resources::Load<QMenu_PropsDB>(ObjectDB);
}

void Sandbox_PropsDB::Describe(Type<Sandbox_PropsDB>& type) {
    type.Field("Containers", &Sandbox_PropsDB::Containers);
}

void Sandbox_Material::Describe(Type<Sandbox_Material>& type) {
    type.Field("ResourceName", &Sandbox_Material::ResourceName).Required();
    type.Field("Name", &Sandbox_Material::Name);
    type.Field("MaterialName", &Sandbox_Material::MaterialName);
    type.Field("Tint", &Sandbox_Material::Tint);
    type.Field("Pattern", &Sandbox_Material::Pattern);
    type.Field("Glossiness", &Sandbox_Material::Glossiness);
    type.Field("IconPath", &Sandbox_Material::IconPath);
    type.Field("AllowedTiling", &Sandbox_Material::AllowedTiling);
    type.Field("AllowedColor", &Sandbox_Material::AllowedColor);
    type.Field("slashIndex", &Sandbox_Material::slashIndex);
}

std::shared_ptr<Material> Sandbox_Material::MyMaterial() {
    // Built on the first call and shared by later callers; a change to Tint, Pattern or Glossiness
    // after that does not reach the material already made.
    if (!material_) {
        std::shared_ptr<Material> named =
            MaterialName.empty() ? nullptr : MeshRenderer::NamedMaterial(MaterialName);
        // The named material is copied so that the values set below stay with this entry and do
        // not alter the original. An empty or unknown MaterialName gives a new material called
        // Name instead.
        material_ = named ? named->Copy() : std::make_shared<Material>(Name);
        material_->SetColor(Tint);
        material_->SetFloat("_Pattern", Pattern);
        material_->SetFloat("_Glossiness", Glossiness);
    }
    return material_;
}

std::shared_ptr<Texture> Sandbox_Material::Icon() {
    return LoadPicture(IconPath);
}

void Sandbox_MaterialDB::Describe(Type<Sandbox_MaterialDB>& type) {
    type.Field("Materials", &Sandbox_MaterialDB::Materials);
}

}  // namespace vantrel
