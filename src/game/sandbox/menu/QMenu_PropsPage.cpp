/*
 * Fills the props grid from the open category, spawns the clicked prop in front of the player and
 * keeps the column of category buttons. A category button's click goes to the list's Select, which
 * stores SelectedID for the highlight and calls ChangePageTo, and that moves LastPage and redraws
 * the grid. A click in the grid reaches ObjectSelected through the subscription made in Prepare.
 * The list and the page share one set of categories through Pages, so button ids and LastPage are
 * positions in the same vector.
 */
#include "game/sandbox/menu/QMenu_PropsPage.h"

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/MenuWidgets.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"

namespace vantrel {

void QMenu_PropsPage::Describe(Type<QMenu_PropsPage>& type) {
    type.Base<QMenu_Base>();
    type.Field("SelectView", &QMenu_PropsPage::SelectView).Required();
    type.Field("PropsDB_Resource", &QMenu_PropsPage::PropsDB_Resource);
    type.Field("Caster", &QMenu_PropsPage::Caster);
    type.State("LastPage", &QMenu_PropsPage::LastPage);
    type.State("CurrentObjectID", &QMenu_PropsPage::CurrentObjectID);
    type.State("SpawnPoint", &QMenu_PropsPage::SpawnPoint);
    type.Action("ChangePageTo", &QMenu_PropsPage::ChangePageTo);
    type.Action("ObjectSelected", &QMenu_PropsPage::ObjectSelected);
}

Sandbox_PropsDB* QMenu_PropsPage::Database() {
    // Loaded on first use and then held. A failed load leaves the reference empty, so the next
    // call tries again.
    if (!database_) database_ = Ref<Sandbox_PropsDB>(Resources::Load<Sandbox_PropsDB>(PropsDB_Resource));
    return database_.Get();
}

// Points into the loaded database instead of copying it, so a write such as isOpened lands in the
// shared record. Null when the database did not load.
std::vector<PropPageContainer>* QMenu_PropsPage::Pages() {
    Sandbox_PropsDB* db = Database();
    return db ? &db->Containers : nullptr;
}

void QMenu_PropsPage::OnAwake() {
    Prepare();
}

void QMenu_PropsPage::Prepare() {
    // Both OnAwake and PageOpened come through here, and a second subscription would spawn two
    // props per click. Prepared stays false while SelectView is missing, so a later opening can
    // still subscribe.
    if (Prepared || !SelectView) return;
    SelectView->OnSelectChanged.Add(this, &QMenu_PropsPage::ObjectSelected);
    Prepared = true;
}

void QMenu_PropsPage::PageOpened() {
    Prepare();
    ReDraw();
}

void QMenu_PropsPage::ReDraw() {
    CurrentObjectID = 0;
    if (!SelectView) return;
    // Must stay silent: a selection event runs ObjectSelected, which would spawn a prop just
    // because the grid was redrawn.
    SelectView->SetSelectedWithoutNotify(0);
    std::vector<UI_SelectContainer> list;
    std::vector<PropPageContainer>* pages = Pages();
    // LastPage is checked here as well as in ChangePageTo because a first opening gets here
    // without passing that check, and the database may have no categories.
    if (pages && LastPage >= 0 && static_cast<std::size_t>(LastPage) < pages->size()) {
        if (QMenu_PropsDB* db = (*pages)[LastPage].DB())
            for (const std::string& path : db->Objects_Resources)
                if (auto* entry = Resources::Load<QMenu_PropDB>(path)) {
                    UI_SelectContainer cell(entry->Name, entry->Icon());
                    cell.Path = path;
                    list.push_back(std::move(cell));
                }
        // Going from category 0 to 2 clears isOpened on 0 and sets it on 2. On the first draw
        // beforeCurrent_ is -1 and nothing needs clearing.
        if (beforeCurrent_ >= 0 && static_cast<std::size_t>(beforeCurrent_) < pages->size())
            (*pages)[beforeCurrent_].isOpened = false;
        (*pages)[LastPage].isOpened = true;
    }
    // Replaced even when the list is empty, so a category that cannot be read clears the grid
    // instead of leaving the previous props clickable.
    SelectView->ContainerPool = std::move(list);
    SelectView->Refresh();
}

void QMenu_PropsPage::ChangePageTo(int32_t Page) {
    std::vector<PropPageContainer>* pages = Pages();
    // A page out of range is dropped before any state changes, so the open category stays.
    if (!pages || Page < 0 || static_cast<std::size_t>(Page) >= pages->size()) return;
    // Choosing the open category again must not make it its own predecessor: after 0, 2, 2 the
    // value is still 0. The grid is redrawn either way.
    if (Page != LastPage) beforeCurrent_ = LastPage;
    LastPage = Page;
    ReDraw();
}

// Takes plain values, not the caster, so the rule depends on nothing in the scene.
Vector3 QMenu_PropsPage::ChooseSpawnPoint(bool hit, float distance, Vector3 hitPoint, Vector3 eye,
                                          Vector3 forward) {
    // The limit is exclusive: a hit at 19.9 is used, one at exactly 20 is not. With the eye at (0,
    // 2, 0) and forward (0, 0, 1), the fallback is (0, 2, 5).
    if (hit && distance < 20.f) return hitPoint;
    return eye + forward * 5.f;
}

// Aims, checks the prop limit, spawns and then returns to the game, in that order. Overrides
// replace all of these steps.
void QMenu_PropsPage::ObjectSelected(int32_t ObjectID) {
    if (Owner().ActiveInHierarchy()) CurrentObjectID = ObjectID;
    // Without a caster or its camera, SpawnPoint keeps the last value, which is the origin if no
    // aim was ever taken.
    if (Caster && Caster->CameraCenter) {
        const Transform& eye = *Caster->CameraCenter;
        SpawnPoint = ChooseSpawnPoint(Caster->HitedCenter(), Caster->HitCenter().distance,
                                      Caster->HitCenter().point, eye.Position(), eye.Forward());
    }
    Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
    // Reaching the limit returns before OpenGame, so the menu is not closed by this click. With no
    // sandbox mode running, no limit is applied here.
    if (mode && !mode->CanSpawnProp()) {
        mode->ShowPropLimitEnded();
        return;
    }
    std::vector<PropPageContainer>* pages = Pages();
    QMenu_PropsDB* db = (pages && LastPage >= 0 && static_cast<std::size_t>(LastPage) < pages->size())
                            ? (*pages)[LastPage].DB()
                            : nullptr;
    if (db && ObjectID >= 0 && static_cast<std::size_t>(ObjectID) < db->Objects_Resources.size()) {
        // The spawn is raised by one unit on y, so a hit at (3, 0, 7) places the prop at (3, 1,
        // 7).
        if (auto* entry = Resources::Load<QMenu_PropDB>(db->Objects_Resources[ObjectID]))
            Virtual::Instantiate(entry->ObjectResourceName, SpawnPoint + Vector3{0, 1, 0},
                                 Quaternion::Identity());
        else
            Log::Write(Log::Level::Error,
                       "QMenu_PropsPage: no prop entry " + db->Objects_Resources[ObjectID]);
    }
    // Runs after a failed lookup too; only the prop limit skips it.
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenGame();
}

// ---- category list ---------------------------------------------------------------------------------

void QMenu_SpawnList_PropList::Describe(Type<QMenu_SpawnList_PropList>& type) {
    type.Field("PropsList", &QMenu_SpawnList_PropList::PropsList).Required();
    type.Field("Parrent", &QMenu_SpawnList_PropList::Parrent).Required();
    type.Field("Helper", &QMenu_SpawnList_PropList::Helper).Required();
    type.State("SelectedID", &QMenu_SpawnList_PropList::SelectedID);
    type.Action("Select", &QMenu_SpawnList_PropList::Select);
}

void QMenu_SpawnList_PropList::OnAwake() {
    std::vector<PropPageContainer>* pages = PropsList ? PropsList->Pages() : nullptr;
    // Create makes the buttons but leaves them hidden and unnamed; the ReDraw that follows gives
    // them ids and names and shows them.
    Create(pages ? static_cast<int32_t>(pages->size()) : 0);
    ReDraw();
}

// Adds n more buttons to the pool; it does not bring the pool up to n.
void QMenu_SpawnList_PropList::Create(int32_t n) {
    if (!Helper || !Parrent) return;
    // The whole button is cloned from All when it is set, since the helper may sit on a child of
    // it. ReDraw finds the root of each copy the same way.
    SceneObject& original = Helper->All ? *Helper->All : Helper->Owner();
    for (int32_t i = 0; i < n; ++i) {
        SceneObject& copy = Runtime::Get().Instantiate(original, Parrent.Get());
        copy.GetTransform().SetAsLastSibling();
        // Hidden until ReDraw assigns a category, so a copy never appears with the template's
        // text.
        copy.SetActive(false);
        // A copy without a helper is not pooled and therefore stays hidden.
        if (auto* helper = copy.GetComponentInChildren<QMenu_SpawnList_PropList_Helper>(true)) {
            helper->Main = this;
            Pool.emplace_back(helper);
        }
    }
}

void QMenu_SpawnList_PropList::ReDraw() {
    std::vector<PropPageContainer>* pages = PropsList ? PropsList->Pages() : nullptr;
    const std::size_t count = pages ? pages->size() : 0;
    // Only the shortfall is created: 5 categories with 3 pooled buttons make 2 more.
    if (Pool.size() < count) Create(static_cast<int32_t>(count - Pool.size()));
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        QMenu_SpawnList_PropList_Helper* helper = Pool[i].Get();
        if (!helper) continue;
        SceneObject& root = helper->All ? *helper->All : helper->Owner();
        if (i < count) {
            helper->MyID = static_cast<int32_t>(i);
            if (helper->Name) helper->Name->SetText((*pages)[i].Name);
            root.SetActive(true);
        } else {
            // Surplus buttons are hidden, not destroyed, so they can be used again if the
            // categories grow.
            root.SetActive(false);
        }
    }
}

void QMenu_SpawnList_PropList::Select(int32_t ID) {
    // Buttons colour themselves from SelectedID, not from the page's LastPage; both start at 0, so
    // the first button is lit with the first category.
    SelectedID = ID;
    if (PropsList) PropsList->ChangePageTo(ID);
}

void QMenu_SpawnList_PropList_Helper::Describe(Type<QMenu_SpawnList_PropList_Helper>& type) {
    type.Field("Main", &QMenu_SpawnList_PropList_Helper::Main);
    type.Field("All", &QMenu_SpawnList_PropList_Helper::All);
    type.Field("Backgruound", &QMenu_SpawnList_PropList_Helper::Backgruound);
    type.Field("Name", &QMenu_SpawnList_PropList_Helper::Name);
    type.Field("Selected_Color", &QMenu_SpawnList_PropList_Helper::Selected_Color);
    type.Field("Normal_Color", &QMenu_SpawnList_PropList_Helper::Normal_Color);
    type.State("MyID", &QMenu_SpawnList_PropList_Helper::MyID);
    type.Action("Select", &QMenu_SpawnList_PropList_Helper::Select);
}

void QMenu_SpawnList_PropList_Helper::Select() {
    if (Main) Main->Select(MyID);
    // Recolours the clicked button at once; the one that lost the selection follows on its own
    // late update.
    OnLateUpdate();
}

void QMenu_SpawnList_PropList_Helper::OnLateUpdate() {
    const bool selected = Main && Main->SelectedID == MyID;
    const Color want = selected ? Selected_Color : Normal_Color;
    // Sets the colour only when it differs, as this runs on every late update of every button.
    if (Backgruound && !(Backgruound->GetColor() == want)) Backgruound->SetColor(want);
}

}  // namespace vantrel
