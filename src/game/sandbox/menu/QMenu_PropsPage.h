#pragma once
// The props section of the spawn menu: categories, the grid of props and the spawn on a click.
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/sandbox/menu/QMenu_Prop.h"

namespace vantrel {

class Label;
class Panel;
class PhysicsCaster;
class Transform;
class UI_SelectBase;

/// The grid of the open category; a click spawns that prop at the crosshair.
class QMenu_PropsPage : public QMenu_Base {
public:
    static void Describe(Type<QMenu_PropsPage>& type);

    Ref<UI_SelectBase> SelectView;
    std::string PropsDB_Resource = "sandbox/Sandbox_PropsDB";
    int32_t LastPage = 0;
    int32_t CurrentObjectID = 0;
    bool Prepared = false;
    Ref<PhysicsCaster> Caster;
    Vector3 SpawnPoint{0, 0, 0};

    Sandbox_PropsDB* Database();
    std::vector<PropPageContainer>* Pages();
    void ChangePageTo(int32_t Page);
    virtual void ObjectSelected(int32_t ObjectID);
    void PageOpened() override;
    void ReDraw();
    /// Where a spawn goes: the crosshair's hit closer than 20, else 5 ahead of the eye.
    static Vector3 ChooseSpawnPoint(bool hit, float distance, Vector3 hitPoint, Vector3 eye, Vector3 forward);

private:
    void OnAwake() override;
    void Prepare();
    int32_t beforeCurrent_ = -1;
    Ref<Sandbox_PropsDB> database_;
};

/// The category list of the props page.
class QMenu_SpawnList_PropList : public Component {
public:
    static void Describe(Type<QMenu_SpawnList_PropList>& type);
    Ref<QMenu_PropsPage> PropsList;
    Ref<Transform> Parrent;
    Ref<class QMenu_SpawnList_PropList_Helper> Helper;
    std::vector<Ref<QMenu_SpawnList_PropList_Helper>> Pool;
    int32_t SelectedID = 0;

    void Select(int32_t ID);
    void ReDraw();

private:
    void OnAwake() override;
    void Create(int32_t n);
};

/// One category button.
class QMenu_SpawnList_PropList_Helper : public Component {
public:
    static void Describe(Type<QMenu_SpawnList_PropList_Helper>& type);
    Ref<QMenu_SpawnList_PropList> Main;
    Ref<SceneObject> All;
    Ref<Panel> Backgruound;
    Ref<Label> Name;
    Color Selected_Color{1, 0.58f, 0.16f, 1};
    Color Normal_Color{0.2f, 0.22f, 0.28f, 1};
    int32_t MyID = 0;
    void Select();

private:
    void OnLateUpdate() override;
};

}  // namespace vantrel
