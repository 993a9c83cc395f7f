/*
 * Runs the menus' selection grid and a few small interface helpers. The grid's owner fills a list
 * of entries; on each late update the grid makes the cells it lacks from a template, pushes every
 * entry into the cell of the same index and hides surplus cells. A press on a cell hands its index
 * back to the grid, which stores it and raises an event; the highlight follows at the next
 * refresh, when the cell's own event starts the colour change. Button clicks are heard through one
 * shared player. The remaining components act once at start-up, on focus, text size and hidden
 * pages.
 */
#include "game/menu/MenuWidgets.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "game/core/MonoExtensions.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"

namespace vantrel {

// Grid selector ---------------------------------------------------------------------------------------

UI_SelectContainer::UI_SelectContainer(std::string text, std::string path)
    : Text(std::move(text)), Path(std::move(path)) {
    // With no sprite database the icon stays null, and the cell then draws its dark tile.
    if (SpriteDatabase* sprites = SpriteDatabase::instance.Get()) Icon = sprites->Default2x1Texture;
}

// Cells read the entry's Icon anew on every Refresh, so the picture appears without further
// notice. A null texture brings back the dark tile.
void UI_SelectContainer::ImageLoaded(std::shared_ptr<Texture> texture) {
    Icon = std::move(texture);
    Log::Info("Image loaded!");
}

void UI_SelectBase::Describe(Type<UI_SelectBase>& type) {
    type.Field("Parrent", &UI_SelectBase::Parrent);
    type.Field("Helper", &UI_SelectBase::Helper).Required();
    type.Field("HorizontalCount", &UI_SelectBase::HorizontalCount);
    type.Field("TransformHandle", &UI_SelectBase::TransformHandle);
    type.Field("CellSize", &UI_SelectBase::CellSize);
    type.Field("Spacing", &UI_SelectBase::Spacing);
    type.Field("GridLayout", &UI_SelectBase::GridLayout);
    type.State("CurrentSelected", &UI_SelectBase::CurrentSelected);
    type.State("ActiveCount", &UI_SelectBase::ActiveCount);
    type.Action("Select", &UI_SelectBase::Select);
}

void UI_SelectBase::OnAwake() {
    if (LayoutGroup* grid = GridLayout.Get()) {
        grid->SetKind(LayoutKind::Grid);
        grid->SetCellSize(CellSize);
        grid->SetSpacing(Spacing);
        // Refresh applies the same lower bound of one column; the two must match, or the content
        // area would be sized for a different grid than the one laid out.
        grid->SetColumns(std::max(1, HorizontalCount));
    }
    if (Pool.size() < ContainerPool.size())
        PrepareObject(static_cast<int>(ContainerPool.size() - Pool.size()));
}

// The selection is stored before the event, so listeners already read the new value. Choosing the
// current cell again raises the event again. The highlight itself moves at the next Refresh.
void UI_SelectBase::Select(int id) {
    CurrentSelected = id;
    OnSelectChanged.Raise(id);
}

void UI_SelectBase::PrepareObject(int howMuch) {
    UI_SelectHelper* helper = Helper.Get();
    if (!helper) return;
    // The template cell stays hidden and may never have woken, so its own object stands for it.
    const SceneObject& source = helper->All ? *helper->All : helper->Owner();
    // Without a given parent the copies become siblings of the template.
    Transform* parent = Parrent ? Parrent.Get() : source.GetTransform().Parent();
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& cell = Runtime::Get().Instantiate(source, parent);
        cell.SetActive(true);
        cell.GetTransform().SetLocalPosition({0, 0, 0});
        cell.GetTransform().SetLocalRotation(Quaternion::Identity());
        cell.GetTransform().SetLocalScale({1, 1, 1});
        cell.GetTransform().SetAsLastSibling();
        UI_SelectHelper* made = cell.GetComponentInChildren<UI_SelectHelper>(true);
        if (!made) continue;
        // These links are set per copy: Selecter routes the press back to this grid, and All makes
        // hiding act on the whole copy even when the helper sits on a child.
        made->Selecter = this;
        made->All = &cell;
        // The id is the pool size before the cell is added, so it equals the cell's index in Pool
        // and in ContainerPool: the first cell gets 0. Adding first would shift every selection by
        // one.
        made->Prepare(static_cast<int>(Pool.size()));
        Pool.emplace_back(made);
    }
}

// The pool only grows. When the list shrinks, the extra cells are hidden and kept for the next
// longer list.
void UI_SelectBase::Refresh() {
    if (Pool.size() < ContainerPool.size())
        PrepareObject(static_cast<int>(ContainerPool.size() - Pool.size()));
    int shown = 0;
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        UI_SelectHelper* cell = Pool[i].Get();
        if (!cell) continue;
        if (i < ContainerPool.size()) {
            // A CurrentSelected that matches no index, such as -1, leaves every cell
            // unhighlighted.
            cell->DoUpdate(true, static_cast<int>(i) == CurrentSelected, ContainerPool[i].Icon,
                           ContainerPool[i].Text);
            ++shown;
        } else {
            // The null picture and empty text also make a hidden cell let go of what it last
            // showed.
            cell->DoUpdate(false, false, nullptr, {});
        }
    }
    // The content area is resized only when the number of shown cells changes; a later change of
    // CellSize or Spacing alone does not reach it.
    if (shown == ActiveCount) return;
    ActiveCount = shown;
    RectTransform* handle = TransformHandle.Get();
    if (!handle) return;
    const Vector2 cell = CellSize;
    const int columns = std::max(1, HorizontalCount);
    // Rounds up so that a part-filled row counts. Four cells in three columns give (4 + 2) / 3 = 2
    // rows; with 100 by 100 cells and a spacing of 8 the area becomes 324 by 216.
    const int rows = (shown + columns - 1) / columns;
    handle->SetSizeDelta({(cell.x + Spacing) * columns, (cell.y + Spacing) * rows});
}

void UI_SelectHelper::Describe(Type<UI_SelectHelper>& type) {
    type.Field("Icon", &UI_SelectHelper::Icon);
    type.Field("TextInfo", &UI_SelectHelper::TextInfo);
    type.Field("All", &UI_SelectHelper::All);
    type.Field("Selecter", &UI_SelectHelper::Selecter);
    type.Field("MyRect", &UI_SelectHelper::MyRect);
    type.State("MyID", &UI_SelectHelper::MyID);
    type.State("isSelected", &UI_SelectHelper::isSelected);
    type.Action("SelectMe", &UI_SelectHelper::SelectMe);
}

void UI_SelectHelper::OnAwake() {
    if (!All) All = &Owner();
    if (!MyRect) MyRect = GetComponent<RectTransform>();
    if (Button* button = GetComponent<Button>()) button->OnClick.Add(this, &UI_SelectHelper::SelectMe);
}

void UI_SelectHelper::SelectMe() {
    if (UI_SelectBase* s = Selecter.Get()) s->Select(MyID);
}

// Runs for each cell on every Refresh, hence the comparisons before setting. Here Active comes
// before Selected, while the event raised at the end passes selected first.
void UI_SelectHelper::DoUpdate(bool Active, bool Selected, const std::shared_ptr<Texture>& icon,
                               const std::string& text) {
    isActive = Active;
    isSelected = Selected;
    if (SceneObject* all = All.Get())
        if (all->ActiveSelf() != Active) all->SetActive(Active);
    // An active cell's picture is re-tinted on every refresh, so colour feedback aimed at this
    // same panel would be overwritten.
    if (Panel* image = Icon.Get())
        if (image->GetTexture() != icon || Active) {
            image->SetTexture(icon);
            // Without a picture the tile stays dark rather than a blank white card.
            image->SetColor(icon ? Color::White() : Color{0.16f, 0.19f, 0.25f, 1});
        }
    if (Label* label = TextInfo.Get())
        if (label->Text() != text) label->SetText(text);
    // Raised even when nothing changed; listeners must filter repeats themselves, as
    // UI_SelectColorBase does.
    OnUpdated.Raise(isSelected, isActive);
}

// Colour feedback -----------------------------------------------------------------------------------

void UI_SelectColorBase::Describe(Type<UI_SelectColorBase>& type) {
    type.Field("Helper", &UI_SelectColorBase::Helper);
    type.Field("NormalColor", &UI_SelectColorBase::NormalColor);
    type.Field("SelectedColor", &UI_SelectColorBase::SelectedColor);
    type.Field("SelectType", &UI_SelectColorBase::SelectType);
    type.Field("LerpSpeed", &UI_SelectColorBase::LerpSpeed);
}

void UI_SelectColorBase::OnAwake() {
    if (!Helper) Helper = GetComponent<UI_SelectHelper>();
    SavedColor = NormalColor;
    LerpEnded = true;
    // Apply comes before SwapSprite because the image variant looks up a missing panel in Apply,
    // and SwapSprite only uses what is already there.
    Apply(SavedColor);
    SwapSprite(false);
}

void UI_SelectColorBase::OnStart() {
    SavedColor = NormalColor;
    Apply(SavedColor);
    if (UI_SelectHelper* helper = Helper.Get()) helper->OnUpdated.Add(this, &UI_SelectColorBase::DoUpdate);
}

void UI_SelectColorBase::DoUpdate(bool selected, bool active) {
    // A hidden cell keeps its last state, so one that returns with a different selection changes
    // colour then.
    if (!active || selected == lastSelected) return;
    TargetColor = selected ? SelectedColor : NormalColor;
    SwapSprite(selected);
    if (SelectType == UI_SelectColorType::Normal) {
        SavedColor = TargetColor;
        LerpEnded = true;
        Apply(SavedColor);
    } else {
        // The fade starts from the colour now shown, so reversing the selection halfway does not
        // jump.
        LastColor = SavedColor;
        startTime = Time::Now();
        LerpEnded = false;
    }
    lastSelected = selected;
}

void UI_SelectColorBase::OnUpdate() {
    if (LerpEnded) return;
    // With LerpSpeed 2, half a second gives t = 0.25: three quarters old colour, one quarter
    // target. A zero or negative duration yields 2, which ends the fade on this frame.
    const float t = LerpSpeed > 0 ? (Time::Now() - startTime) / LerpSpeed : 2.0f;
    if (t > 1) {
        SavedColor = TargetColor;
        LerpEnded = true;
    } else {
        const float k = std::clamp(t, 0.0f, 1.0f);
        SavedColor = LastColor * (1 - k) + TargetColor * k;
    }
    Apply(SavedColor);
}

void UI_SelectImageColor::Describe(Type<UI_SelectImageColor>& type) {
    type.Base<UI_SelectColorBase>();
    type.Field("Image", &UI_SelectImageColor::Image);
    type.Field("NormalSprite", &UI_SelectImageColor::NormalSprite);
    type.Field("SelectedSprite", &UI_SelectImageColor::SelectedSprite);
    type.Field("SpriteSwapEnabled", &UI_SelectImageColor::SpriteSwapEnabled);
}

void UI_SelectImageColor::Apply(Color color) {
    if (!Image) Image = GetComponent<Panel>();
    if (Panel* image = Image.Get()) image->SetColor(color);
}

void UI_SelectImageColor::SwapSprite(bool selected) {
    if (!SpriteSwapEnabled) return;
    if (Panel* image = Image.Get())
        image->SetTexture(ObjectInPool::LoadOnceTexture(selected ? SelectedSprite : NormalSprite));
}

void UI_SelectTextColor::Describe(Type<UI_SelectTextColor>& type) {
    type.Base<UI_SelectColorBase>();
    type.Field("Text", &UI_SelectTextColor::Text);
}

void UI_SelectTextColor::Apply(Color color) {
    if (Label* text = Text.Get()) text->SetColor(color);
}

// Click sound ---------------------------------------------------------------------------------------

void UI_ButtonSoundMain::Describe(Type<UI_ButtonSoundMain>& type) {
    type.Field("DefaultClick", &UI_ButtonSoundMain::DefaultClick);
    type.Field("Source", &UI_ButtonSoundMain::Source);
}

void UI_ButtonSoundMain::DoClick() {
    DoClick(DefaultClick.Get());
}

void UI_ButtonSoundMain::DoClick(AudioClip* clip) {
    // Read on every click, so a changed setting counts from the next press.
    if (!MonoExtensions::GetBool("MenuButtonClickEnabled", true)) return;
    if (AudioSource* source = Source.Get())
        if (clip) source->PlayOneShot(clip);
}

void UI_ButtonSound::Describe(Type<UI_ButtonSound>& type) {
    type.Field("useLocalSound", &UI_ButtonSound::useLocalSound);
    type.Field("Clip", &UI_ButtonSound::Clip);
}

void UI_ButtonSound::OnAwake() {
    if (Button* button = GetComponent<Button>()) button->OnClick.Add(this, &UI_ButtonSound::OnClick);
}

void UI_ButtonSound::OnClick() {
    UI_ButtonSoundMain* main = UI_ButtonSoundMain::instance.Get();
    if (!main) return;
    // A local sound without a clip stays silent; it does not fall back to the default click.
    if (useLocalSound)
        main->DoClick(Clip.Get());
    else
        main->DoClick();
}

// Start-up selection and text size ------------------------------------------------------------------

void UI_SelectableFix::Describe(Type<UI_SelectableFix>& type) {
    type.Field("go", &UI_SelectableFix::go);
}

void UI_SelectableFix::OnStart() {
    // Focus is cleared first, since doing it afterwards would take it from the line just focused.
    if (auto* ui = Runtime::Get().FindModule<UiModule>()) ui->ClearFocus();
    if (SceneObject* target = go.Get())
        if (InputField* input = target->GetComponent<InputField>()) input->Focus();
}

void UI_Text_Rescaler::Describe(Type<UI_Text_Rescaler>& type) {
    type.Field("Platforms", &UI_Text_Rescaler::Platforms);
    type.Field("ScaleX", &UI_Text_Rescaler::ScaleX);
    type.Field("Power", &UI_Text_Rescaler::Power);
    type.Field("MaxSize", &UI_Text_Rescaler::MaxSize);
}

void UI_Text_Rescaler::OnAwake() {
    const int32_t running = static_cast<int32_t>(Virtual::Platform);
    if (std::find(Platforms.begin(), Platforms.end(), running) == Platforms.end()) return;
    if (Label* text = GetComponent<Label>()) {
        text->SetWrap(ScaleX == HorizontalWrapMode::Wrap);
        // With power 3 and limit 30, size 8 becomes 24 and 14 becomes 30; a size of 40 is brought
        // down to 30. The result replaces the size it was computed from, so a second run would
        // scale again.
        text->SetFontSize(Rescaled(text->FontSize(), Power, MaxSize));
    }
}

void MenuPreloader::Describe(Type<MenuPreloader>& type) {
    type.Field("MenuNewField", &MenuPreloader::MenuNewField);
    type.Field("MenuContinue", &MenuPreloader::MenuContinue);
    type.Field("MenuSingleplayer", &MenuPreloader::MenuSingleplayer);
}

void MenuPreloader::OnAwake() {
    // Showing a hidden object creates its components at once; hiding it again before the frame goes on
    // leaves the page prepared but unseen, and it starts only when the player opens it.
    for (const Ref<SceneObject>& page : {MenuNewField, MenuContinue, MenuSingleplayer}) {
        SceneObject* object = page.Get();
        // A page that is already active is skipped, because the pair of calls below would end by
        // hiding it.
        if (!object || object->ActiveSelf()) continue;
        object->SetActive(true);
        object->SetActive(false);
    }
}

}  // namespace vantrel
