#pragma once
// The spawn menu's base page and the designer records of spawnable props and sandbox materials.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Material;
class PropSynchronizer;
class Texture;

enum class QMenu_Page : int32_t { Props = 0, Tools = 1, SaveLoad = 2, Particle = 3, None = 4 };

/// Base of every spawn-menu page.
class QMenu_Base : public Component {
public:
    static void Describe(Type<QMenu_Base>& type);
    virtual void PageOpened() {}
    virtual void PageClosed() {}
};

/// The spawn-menu record on the root of every spawnable template.
class QMenu_Prop : public Component {
public:
    static void Describe(Type<QMenu_Prop>& type);
    std::string ResourceName;
    Ref<vantrel::PropSynchronizer> PropSynchronizer;
    float Volume = 1;
    std::string Name;
    std::vector<Ref<SceneObject>> DisableWhenScale;
    Ref<SceneObject> All;
};

/// One spawnable entry of a category.
class QMenu_PropDB : public Asset {
public:
    static void Describe(Type<QMenu_PropDB>& type);
    std::string ObjectResourceName;
    std::string MyResourceName;
    std::string Name;
    /// The sprite at "Preview\" + ObjectResourceName, loaded once.
    std::shared_ptr<Texture> Icon();

private:
    std::shared_ptr<Texture> icon_;
    bool iconLoaded_ = false;
};

/// One category's content: the entries in grid order.
class QMenu_PropsDB : public Asset {
public:
    static void Describe(Type<QMenu_PropsDB>& type);
    std::vector<std::string> Objects_Resources;
    std::vector<std::string> LocalNames;
    bool AutoBIG = false;
    bool DragDisabled = false;
    std::string GlobalName;
    /// The localised name by system language; the menu shows the container's Name instead.
    std::string ShowName() const;
};

/// A list of entries; kept for the designers, not read.
class QMenu_PropsDB_Help : public Asset {
public:
    static void Describe(Type<QMenu_PropsDB_Help>& type);
    std::vector<Ref<QMenu_PropDB>> Props;
};

/// One category of the props page.
struct PropPageContainer {
    static const std::vector<RecordMember<PropPageContainer>>& Members();
    std::string Name;
    std::string IconPath;
    std::string ObjectDB;  ///< resource path of the category's QMenu_PropsDB
    bool isOpened = false;
    std::shared_ptr<Texture> Icon() const;
    QMenu_PropsDB* DB() const;
};
template <>
struct FieldTraits<PropPageContainer> : RecordTraits<PropPageContainer> {};

/// The prop categories in display order.
class Sandbox_PropsDB : public Asset {
public:
    static void Describe(Type<Sandbox_PropsDB>& type);
    std::vector<PropPageContainer> Containers;
};

/// A material the material tool puts on parts.
class Sandbox_Material : public Asset {
public:
    static void Describe(Type<Sandbox_Material>& type);
    std::string ResourceName;
    std::string Name;
    std::string MaterialName;  ///< a named render material, or a colour and texture below
    Color Tint{1, 1, 1, 1};
    float Pattern = 0;
    float Glossiness = 0.2f;
    std::string IconPath;
    bool AllowedTiling = true;
    bool AllowedColor = false;
    int32_t slashIndex = 0;
    /// The render material put on parts; made once.
    std::shared_ptr<Material> MyMaterial();
    std::shared_ptr<Texture> Icon();

private:
    std::shared_ptr<Material> material_;
};

/// The materials of the material tool.
class Sandbox_MaterialDB : public Asset {
public:
    static void Describe(Type<Sandbox_MaterialDB>& type);
    std::vector<Ref<Sandbox_Material>> Materials;
};

}  // namespace vantrel
