/*
 * Holds three independent parts: the inventory grid, a character viewer and the highlights of the
 * player-count buttons. The grid turns the player's weapons into rows of plain text and picture
 * paths, then fills a pool of reusable cells with them. The viewer steps through four fixed views
 * and applies the rotation and caption of the current one. A highlight compares its own value with
 * the count chosen on its lobby page and picks colours and sprite from the result.
 */
#include "game/menu/appearance/MenuInventoryPage.h"

#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveData.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/menu/lobby/ServerCreator.h"

namespace vantrel {

void MenuInventoryHelper::Describe(Type<MenuInventoryHelper>& type) {
    type.Field("All", &MenuInventoryHelper::All);
    type.Field("Icon", &MenuInventoryHelper::Icon);
    type.Field("Background", &MenuInventoryHelper::Background);
    type.Field("Name", &MenuInventoryHelper::Name);
    type.Field("MenuInventoryPage", &MenuInventoryHelper::MenuInventoryPage);
    type.State("ID", &MenuInventoryHelper::ID);
    type.Action("Select", &MenuInventoryHelper::Select);
}

// Asks the object for its current state instead of caching a flag, so it stays right even if other
// code switches the cell.
void MenuInventoryHelper::Prepare(bool Enabled) {
    if (All && All->ActiveSelf() != Enabled) All->SetActive(Enabled);
}

void MenuInventoryHelper::Prepare(bool Enabled, const std::string& IconPath,
                                  const std::string& BackgroundPath, const std::string& Text, int32_t id) {
    Prepare(Enabled);
    // Cells are reused for other items, so an empty path has to clear the picture; otherwise the
    // previous item's icon would remain.
    if (Icon) Icon->SetTexture(IconPath.empty() ? nullptr : Texture::Load(IconPath));
    if (Background) Background->SetTexture(BackgroundPath.empty() ? nullptr : Texture::Load(BackgroundPath));
    if (Name) Name->SetText(Text);
    ID = id;
}

void MenuInventoryHelper::Select() {
    // ID is the row number given by the last ReDraw, not a lasting identity of the item.
    if (MenuInventoryPage) MenuInventoryPage->Selected(ID);
}

void MenuInventoryPage::Describe(Type<MenuInventoryPage>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Parrent", &MenuInventoryPage::Parrent);
    type.Field("Preset", &MenuInventoryPage::Preset).Required();
    type.Field("AppearanceDBs", &MenuInventoryPage::AppearanceDBs);
    type.Field("InventoryInDevelopement", &MenuInventoryPage::InventoryInDevelopement);
    type.State("Shown", &MenuInventoryPage::Shown);
    type.Action("Selected", &MenuInventoryPage::Selected);
    type.Action("HideInventoryInDevelopement", &MenuInventoryPage::HideInventoryInDevelopement);
}

// The notice comes up on each opening, and the grid is rebuilt behind it from the current save
// data.
void MenuInventoryPage::TheMenuOpened() {
    if (InventoryInDevelopement) InventoryInDevelopement->SetActive(true);
    ReDraw();
}

// Catalogues are asked in the order of AppearanceDBs and the first hit wins, so that order settles
// a name found in two of them. A kind without a catalogue is skipped.
const MenuWeaponInfo* MenuInventoryPage::FindItemInfo(const std::string& ItemName) const {
    for (AppearanceType kind : AppearanceDBs)
        if (AppearanceDB* db = ObjectInPool::FindAppearance(kind))
            if (const MenuWeaponInfo* found = db->Find(ItemName)) return found;
    return nullptr;
}

// With no sprite database this gives an empty path, which the cell treats as "no picture".
std::string MenuInventoryPage::FindBackground(int quality) const {
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    return sprites ? sprites->FindBackground(static_cast<WeaponQualityType>(quality)).Background
                   : std::string();
}

// Adds cells to Pool without filling them; ReDraw does that right after. The loop ends early if
// the template has no MenuInventoryHelper, so Pool may grow by less than howMuch.
void MenuInventoryPage::Prepare(int howMuch) {
    if (!Preset) return;
    const SceneObject& source = Preset->All ? *Preset->All : Preset->Owner();
    Transform* parent = Parrent ? Parrent.Get() : source.GetTransform().Parent();
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& made = Runtime::Get().Instantiate(source, parent);
        MenuInventoryHelper* cell = made.GetComponentInChildren<MenuInventoryHelper>(true);
        if (!cell) return;
        // The clone must refer to its own root, since Prepare switches All and would otherwise act
        // on another object.
        cell->All = &made;
        cell->MenuInventoryPage = this;
        // Starts hidden, so a cell appears only once ReDraw has given it a row.
        made.SetActive(false);
        made.GetTransform().SetLocalScale({1, 1, 1});
        Pool.emplace_back(cell);
    }
}

// Collects first and draws second: the number of usable rows is known only after the filter, and
// the pool is sized from it.
void MenuInventoryPage::ReDraw() {
    UserInventory.clear();
    SaveData* data = SaveData::Live();
    // Without live save data no rows are made, so every existing cell is hidden and Shown becomes
    // 0.
    if (data) {
        // Only these two categories are listed, with all primary weapons ahead of the secondary
        // ones.
        for (ItemCategory category : {ItemCategory::PrimaryWeapon, ItemCategory::SecondaryWeapon})
            for (auto& item : data->Inventory.GetPlayerItemsByCategory(category))
                UserInventory.push_back(item);
    }
    // Only what a catalogue knows is listed: ordinary play owns "NoneWeapon", which has no record here.
    struct Row {
        std::string icon, background, text;
    };
    std::vector<Row> rows;
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    for (const auto& item : UserInventory) {
        const MenuWeaponInfo* info = item ? FindItemInfo(item->ItemName) : nullptr;
        const SkinPack* skin = info ? info->FindSkin(item->SkinName()) : nullptr;
        // A row needs both the catalogue record and the owned skin within it; an item lacking
        // either is left out and takes up no cell.
        if (!info || !skin) continue;
        Row row;
        row.icon = sprites ? sprites->FindItemSprite(item->ItemName, item->SkinName()).Icon : std::string();
        row.background = FindBackground(static_cast<int>(skin->Quality));
        // A weapon shown as "Rifle" with a skin shown as "Red" reads "Rifle | Red".
        row.text = info->ShowName + " | " + skin->ShowName;
        rows.push_back(std::move(row));
    }
    // Creates only the shortfall: 6 rows with 4 pooled cells make 2 more. If a later draw has 3
    // rows, cells 3 to 5 are hidden and kept.
    if (Pool.size() < rows.size()) Prepare(static_cast<int>(rows.size() - Pool.size()));
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        MenuInventoryHelper* cell = Pool[i].Get();
        if (!cell) continue;
        if (i < rows.size())
            cell->Prepare(true, rows[i].icon, rows[i].background, rows[i].text, static_cast<int32_t>(i));
        else
            cell->Prepare(false);
    }
    Shown = static_cast<int32_t>(rows.size());
}

// The cell's number is not used; choosing any item brings up the same notice.
void MenuInventoryPage::Selected(int) {
    if (InventoryInDevelopement) InventoryInDevelopement->SetActive(true);
}

void MenuInventoryPage::HideInventoryInDevelopement() {
    if (InventoryInDevelopement) InventoryInDevelopement->SetActive(false);
}

// Character viewer -------------------------------------------------------------------------------------

void UIManager::Describe(Type<UIManager>& type) {
    type.Field("character", &UIManager::character);
    type.Field("characterAnimator", &UIManager::characterAnimator);
    type.Field("viewStatusText", &UIManager::viewStatusText);
    type.Field("frontText", &UIManager::frontText);
    type.Field("backText", &UIManager::backText);
    type.Field("rightText", &UIManager::rightText);
    type.Field("leftText", &UIManager::leftText);
    type.Field("frontTranslation", &UIManager::frontTranslation);
    type.Field("backTranslation", &UIManager::backTranslation);
    type.Field("rightTranslation", &UIManager::rightTranslation);
    type.Field("leftTranslation", &UIManager::leftTranslation);
    type.Field("frontYRotationValue", &UIManager::frontYRotationValue);
    type.Field("backYRotationValue", &UIManager::backYRotationValue);
    type.Field("rightYRotationValue", &UIManager::rightYRotationValue);
    type.Field("leftYRotationValue", &UIManager::leftYRotationValue);
    type.State("currentState", &UIManager::currentState);
    type.Action("LeftArrow", &UIManager::LeftArrow);
    type.Action("RightArrow", &UIManager::RightArrow);
    type.Action("TriggerIdle", &UIManager::TriggerIdle);
    type.Action("TriggerWalk", &UIManager::TriggerWalk);
    type.Action("TriggerRun", &UIManager::TriggerRun);
    type.Action("TriggerBow", &UIManager::TriggerBow);
}

// The four rotations are computed once, so changing a YRotationValue field later has no effect on
// them. Show is not called here, so the character and caption stay as the scene set them until the
// first arrow press.
void UIManager::OnStart() {
    currentState = ViewState::frontView;
    characterFrontRotation = Quaternion::Euler(0, frontYRotationValue, 0);
    characterRightRotation = Quaternion::Euler(0, rightYRotationValue, 0);
    characterBackRotation = Quaternion::Euler(0, backYRotationValue, 0);
    characterLeftRotation = Quaternion::Euler(0, leftYRotationValue, 0);
}

// Steps front, right, back, left and round again; the default case is what closes the ring from
// LeftView to the front.
ViewState UIManager::Left(ViewState s) {
    switch (s) {
        case ViewState::frontView:
            return ViewState::rightView;
        case ViewState::rightView:
            return ViewState::backView;
        case ViewState::backView:
            return ViewState::LeftView;
        default:
            return ViewState::frontView;
    }
}

// Walks the same ring backwards, so Right undoes Left from every view: front goes to right and
// comes back to front. A view added to one switch has to be added to the other.
ViewState UIManager::Right(ViewState s) {
    switch (s) {
        case ViewState::frontView:
            return ViewState::LeftView;
        case ViewState::LeftView:
            return ViewState::backView;
        case ViewState::backView:
            return ViewState::rightView;
        default:
            return ViewState::frontView;
    }
}

// Starts from the front view's values and replaces all three together for another view, so
// rotation and caption cannot come from different views.
void UIManager::Show() {
    const Quaternion* rotation = &characterFrontRotation;
    const std::string* text = &frontText;
    Translator* translation = frontTranslation.Get();
    if (currentState == ViewState::rightView)
        rotation = &characterRightRotation, text = &rightText, translation = rightTranslation.Get();
    if (currentState == ViewState::backView)
        rotation = &characterBackRotation, text = &backText, translation = backTranslation.Get();
    if (currentState == ViewState::LeftView)
        rotation = &characterLeftRotation, text = &leftText, translation = leftTranslation.Get();
    if (character) character->SetRotation(*rotation);
    // A Translator, when assigned, takes precedence over the plain text field for the same view.
    if (viewStatusText) viewStatusText->SetText(translation ? translation->LastText() : *text);
}

void UIManager::LeftArrow() {
    // The state changes before Show, which reads it to choose what to display.
    currentState = Left(currentState);
    Show();
}

void UIManager::RightArrow() {
    currentState = Right(currentState);
    Show();
}

void UIManager::Trigger(const std::string& name) {
    Animator* animator = characterAnimator.Get();
    // Searches below the character when no animator is assigned. The result is not kept, so a
    // character whose model is swapped is searched afresh on the next trigger.
    if (!animator && character) animator = character->Owner().GetComponentInChildren<Animator>();
    // An animator without the trigger ignores it.
    if (animator) animator->SetTrigger(name);
}

void UIManager::TriggerIdle() {
    // The name has to match the animator's parameter exactly; a misspelt one changes nothing and
    // raises no complaint.
    Trigger("idleTrigger");
}
void UIManager::TriggerWalk() {
    Trigger("walkTrigger");
}
void UIManager::TriggerRun() {
    Trigger("runTrigger");
}
void UIManager::TriggerBow() {
    Trigger("bowTrigger");
}

// Player-count highlights ---------------------------------------------------------------------------

namespace {

/// The look of a count button, the same on both lobby pages; each names its own page as `Creator`.
template <class T>
void DescribeHighlightLook(Type<T>& type) {
    // A member pointer has the type of the class that declares the field, which may be a base of
    // T. The casts bring them all to T, so one template serves both highlight classes.
    type.Field("Image", static_cast<Ref<Panel> T::*>(&T::Image));
    type.Field("Text", static_cast<Ref<Label> T::*>(&T::Text));
    type.Field("NormalSprite", static_cast<std::string T::*>(&T::NormalSprite));
    type.Field("HightlightSprite", static_cast<std::string T::*>(&T::HightlightSprite));
    type.Field("myValue", static_cast<int32_t T::*>(&T::myValue));
    type.Field("Normal", static_cast<Color T::*>(&T::Normal));
    type.Field("Hightlight", static_cast<Color T::*>(&T::Hightlight));
}

}  // namespace

void PlayerHighlight::Describe(Type<PlayerHighlight>& type) {
    DescribeHighlightLook(type);
    type.Field("Creator", &PlayerHighlight::Creator);
}

void PlayerHighlightRandom::Describe(Type<PlayerHighlightRandom>& type) {
    DescribeHighlightLook(type);
    // Data uses the name Creator here too, but the value goes into RandomCreator, the reference
    // this class's Chosen reads.
    type.Field("Creator", &PlayerHighlightRandom::RandomCreator);
}

int32_t PlayerHighlight::Chosen() const {
    // Without a page the answer is -1, so a button whose myValue is a real player count shows as
    // not selected.
    return Creator ? Creator->CurrentPlayers : -1;
}

int32_t PlayerHighlightRandom::Chosen() const {
    return RandomCreator ? RandomCreator->Players : -1;
}

// Redraws the button from the current choice, writing only what differs, so repeated calls with an
// unchanged choice set no colour again.
void PlayerHighlight::Refresh() {
    const bool selected = Chosen() == myValue;
    // The two colours trade places: a selected button has its image in Normal and its text in
    // Hightlight, an unselected one the reverse. The sprite follows its name, with
    // HightlightSprite for the selected state.
    const Color image = selected ? Normal : Hightlight, text = selected ? Hightlight : Normal;
    if (Image && Image->GetColor() != image) Image->SetColor(image);
    if (Text && Text->GetColor() != text) Text->SetColor(text);
    const std::string& sprite = selected ? HightlightSprite : NormalSprite;
    // An empty sprite name leaves the current picture alone, and so does a texture that comes back
    // null, so a button can rely on colours only.
    if (Image && !sprite.empty()) {
        std::shared_ptr<Texture> picture = ObjectInPool::LoadOnceTexture(sprite);
        if (picture && Image->GetTexture() != picture) Image->SetTexture(std::move(picture));
    }
}

}  // namespace vantrel
