/*
 * Routes input to the interface's controls, draws the canvases and answers questions about what is
 * on screen. ReadInput updates the input, lets Pointers deliver hover, touches and the wheel, then
 * serves hot keys and the focused text field. HitControl walks the canvases from front to back,
 * the reverse of the order in which Draw paints them, so the pointer meets what the eye sees on
 * top. Between calls the module remembers the hovered control, the focused field and one pressed_
 * entry for each finger that went down on a control.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DriverInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"
#include "engine/ui/WorldText.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

int gDrawCalls = 0, gRebuilds = 0;

Vector2 ScreenSize() {
    return Input::Get().ScreenSize();
}

// Both tests are needed: a graphic scrolled out of its view keeps its rectangle but lies outside
// the clip.
bool Visible(const UiHit& hit, Vector2 p) {
    return hit.rect.Contains(p) && hit.clip.Contains(p);
}

}  // namespace

std::vector<Canvas*> SortedCanvases() {
    auto canvases = Runtime::Get().FindAll<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled(); });
    // Low orders come first and are painted first. The sort is stable, so canvases of equal order
    // keep the sequence in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

UiModule::UiModule() {
    if (!Content::Folder().empty()) Theme::LoadFromContent();
    // The effect source and the driver commands are registered once per process, however many
    // modules are made; the theme above is read again for each one.
    static bool once = false;
    if (once) return;
    once = true;
    RenderModule::AddEffectSource(&WorldText::AddDrawItems);
    ui::AddDriverCommands();
}

// Returns the usable control under the point, or null. The flag is set when anything blocks the
// point, even without a control to return, and is otherwise left as the caller set it.
Selectable* UiModule::HitControl(Vector2 pixel, bool& overInterface) {
    auto canvases = SortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas* canvas = *c;
        Vector2 p = canvas->FromScreen(pixel);
        // Open lists lie over everything on their canvas.
        for (Dropdown* d : Runtime::Get().FindAll<Dropdown>())
            if (d->IsOpen() && d->GetComponent<RectTransform>() &&
                d->Owner().GetComponentInParent<Canvas>() == canvas)
                for (const UiRect& row : d->OptionRects())
                    if (row.Contains(p)) {
                        overInterface = true;
                        return d;
                    }
        const auto& hits = canvas->Hits();
        // Walked from the end, since later hits lie on top of earlier ones.
        for (auto h = hits.rbegin(); h != hits.rend(); ++h) {
            if (!h->blocks || !Visible(*h, p)) continue;
            overInterface = true;
            // The topmost graphic takes the pointer: a panel over a button keeps it from the button.
            Selectable* control = h->graphic->Owner().GetComponentInParent<Selectable>();
            // A disabled control still ends the search. The flag is already set, so the press
            // neither reaches a control underneath nor counts as being off the interface.
            if (!control || !h->interactable || !control->Usable()) return nullptr;
            return control;
        }
    }
    return nullptr;
}

// Hover comes first, then the touches, then the wheel. A touch that begins on a control adds an
// entry to pressed_, later phases find it by finger, and the end or a cancel removes it. The
// control keeps receiving the pointer after it leaves its rectangle, so a slider can be dragged
// past its end.
void UiModule::Pointers() {
    Input& input = Input::Get();
    bool over = false;
    Vector2 screen = ScreenSize();
    Canvas::SetScreen(int(screen.x), int(screen.y));
    // Hover follows the free pointer; a captured mouse points at nothing.
    Selectable* hover = nullptr;
    if (!input.MouseCaptured()) hover = HitControl(input.MousePosition(), over);
    // Acts on a change alone, so a control gets one enter and one exit per visit, with the old one
    // told before the new.
    if (hover != hovered_.Get()) {
        if (hovered_) hovered_->PointerExit();
        hovered_ = hover;
        if (hover) hover->PointerEnter();
    }
    // Controls work in their canvas's units; without a canvas the pixel position is passed on as
    // it is.
    auto toUi = [](Selectable* s, Vector2 pixel) {
        Canvas* canvas = s->Owner().GetComponentInParent<Canvas>();
        return canvas ? canvas->FromScreen(pixel) : pixel;
    };
    for (const Touch& touch : input.PointerTouches()) {
        bool overHere = false;
        if (touch.phase == TouchPhase::Began) {
            Selectable* hit = HitControl(touch.position, overHere);
            over = over || overHere;
            // A press anywhere but on the focused field takes the focus away, also when it hits no
            // control.
            if (focused_ && focused_.Get() != hit) focused_->Blur();
            if (!hit) continue;
            // An open list that is pressed outside closes.
            for (Dropdown* d : Runtime::Get().FindAll<Dropdown>())
                if (d->IsOpen() && d != hit) d->Close();
            hit->PointerDown({toUi(hit, touch.position), {}, touch.fingerId, {}, touch.position});
            pressed_.push_back({touch.fingerId, hit, touch.position});
            continue;
        }
        // Matched by finger, so several controls can be held at once, each by its own finger.
        auto it = std::find_if(pressed_.begin(), pressed_.end(),
                               [&](const Pressed& p) { return p.pointer == touch.fingerId; });
        if (it == pressed_.end()) {
            // A touch that began off the controls stays with none of them. The hit test runs here
            // for its flag, and its result is dropped.
            over = over || (HitControl(touch.position, overHere), overHere);
            continue;
        }
        // A finger that went down on a control counts as over the interface until it lifts,
        // wherever it has moved.
        over = true;
        Selectable* control = it->control.Get();
        // The control may have gone while it was held; the entry is then dropped without a
        // release.
        if (!control) {
            pressed_.erase(it);
            continue;
        }
        Vector2 ui = toUi(control, touch.position);
        // Both positions are converted before subtracting, so the movement is in interface units,
        // while screenDelta keeps it in pixels.
        Vector2 delta = ui - toUi(control, it->last);
        const Vector2 screenDelta = touch.position - it->last;
        it->last = touch.position;
        if (touch.phase == TouchPhase::Moved)
            control->Drag({ui, delta, touch.fingerId, screenDelta, touch.position});
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            bool inside = false;
            if (auto* d = dynamic_cast<Dropdown*>(control); d && d->IsOpen()) {
                auto rows = d->OptionRects();
                for (size_t i = 0; i < rows.size(); ++i)
                    if (rows[i].Contains(ui)) {
                        d->SetValue(int(i));
                        d->Close();
                        // The release is passed on as outside on purpose: Dropdown::PointerUp
                        // would otherwise click, and a click on the list just closed opens it
                        // again.
                        d->PointerUp({ui, delta, touch.fingerId, screenDelta, touch.position}, false);
                        inside = true;
                        break;
                    }
                if (inside) {
                    pressed_.erase(it);
                    continue;
                }
            }
            bool unused = false;
            // It counts as a click when the finger lifts over the same control it pressed; a
            // cancelled touch never does.
            inside = touch.phase == TouchPhase::Ended && HitControl(touch.position, unused) == control;
            // Removed before the release is delivered: a handler may lead to SceneUnloaded, which
            // clears pressed_ and would leave the iterator dangling.
            pressed_.erase(it);
            control->PointerUp({ui, delta, touch.fingerId, screenDelta, touch.position}, inside);
            // Asked after the field has handled the release; a field that then has the focus is
            // the one ReadInput gives the keys to.
            if (auto* field = dynamic_cast<InputField*>(control); field && field->Focused()) focused_ = field;
        }
    }
    // The wheel scrolls the view under the pointer and is then withheld from the game.
    float wheel = input.GetAxis("Mouse ScrollWheel");
    if (wheel != 0 && !input.MouseCaptured()) {
        bool unused = false;
        Selectable* under = HitControl(input.MousePosition(), unused);
        ScrollView* view = under ? under->Owner().GetComponentInParent<ScrollView>() : nullptr;
        if (!view && under) view = dynamic_cast<ScrollView*>(under);
        if (view) {
            view->Wheel(wheel * 10);
            input.WithholdWheel();
        }
    }
    input.SetPointerOverInterface(over);
}

// The order matters: input is refreshed before anything reads it, and the pointers go before the
// keys, so a press that moves the focus decides in the same frame who gets them.
void UiModule::ReadInput() {
    Input::Get().Update();
    Pointers();
    // A copy: a hot key's press may enable or disable buttons.
    const std::vector<Ref<Button>> withHotKeys = Button::WithHotKeys();
    for (const Ref<Button>& button : withHotKeys)
        if (button) button->FollowHotKey();
    if (focused_) {
        // A field that lost its focus or can no longer be used is let go here; text focus still
        // set on the input is switched off by the last branch on a later call.
        if (!focused_->Focused() || !focused_->Usable()) {
            focused_->Blur();
            focused_ = nullptr;
        } else {
            focused_->TakeKeys();
        }
    } else if (Input::Get().TextFocus()) {
        Input::Get().SetTextFocus(false);
    }
}

void UiModule::TakeFocus(InputField& field) {
    // Without this test a field asking again would be blurred by its own request.
    if (focused_.Get() == &field) return;
    if (focused_) focused_->Blur();
    focused_ = &field;
}

void UiModule::ClearFocus() {
    if (focused_) focused_->Blur();
    focused_ = nullptr;
}

void UiModule::Draw() {
    gDrawCalls = 0;
    gRebuilds = 0;
    Vector2 screen = ScreenSize();
    // With a window the renderer's size is used once it is known; otherwise the size comes from
    // the input.
    if (Window::ContextId() && Renderer::Get().ScreenWidth() > 0)
        screen = {float(Renderer::Get().ScreenWidth()), float(Renderer::Get().ScreenHeight())};
    for (Canvas* canvas : SortedCanvases()) {
        // The rebuild count is taken as a difference around the call: from 7 to 9 adds 2. Draw
        // calls are added as the canvas reports them.
        int before = canvas->Stats().rebuilds;
        canvas->DrawNow(int(screen.x), int(screen.y));
        gDrawCalls += canvas->Stats().drawCalls;
        gRebuilds += canvas->Stats().rebuilds - before;
    }
    Renderer::Get().MutableStats().drawCalls += gDrawCalls;
}

// Lets go of the references to controls of the old scene. No exit, blur or release is sent to
// them.
void UiModule::SceneUnloaded() {
    pressed_.clear();
    hovered_ = nullptr;
    focused_ = nullptr;
    Input::Get().SetTextFocus(false);
}

int UiModule::DrawCalls() {
    return gDrawCalls;
}
int UiModule::Rebuilds() {
    return gRebuilds;
}

namespace {
/// Whether a group between the graphic and its canvas fades it out entirely.
bool FadedOut(const Graphic& graphic, const Canvas& canvas) {
    // Climbs from the graphic up to and including the canvas's object, so a group on the canvas
    // itself counts. One enabled group at zero alpha is enough; a partly faded one does not hide
    // the text.
    for (const SceneObject* o = &graphic.Owner(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && group->Alpha() <= 0)
            return true;
        if (o == &canvas.Owner()) break;
    }
    return false;
}
}  // namespace

// Gives the text without its markup, canvas by canvas from back to front, followed by the rows of
// open lists. Labels that are empty, clipped to nothing or faded out are left out.
std::vector<std::string> UiModule::VisibleTexts() {
    std::vector<std::string> out;
    for (Canvas* canvas : SortedCanvases())
        for (const UiHit& hit : canvas->Hits())
            if (auto* label = dynamic_cast<Label*>(hit.graphic); label && !label->Text().empty() &&
                                                                 hit.clip.width > 0 && hit.clip.height > 0 &&
                                                                 !FadedOut(*label, *canvas))
                out.push_back(StripRichText(label->Text()));
    // The rows of an open list are read as well: they lie over everything else.
    for (Dropdown* d : Runtime::Get().FindAll<Dropdown>())
        if (d->IsOpen())
            for (const std::string& option : d->Options())
                if (!option.empty()) out.push_back(option);
    return out;
}

std::optional<Vector2> UiModule::FindWidget(const std::string& label) {
    auto canvases = SortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // An open list lies over everything on its canvas, so its rows are found first.
        for (Dropdown* d : Runtime::Get().FindAll<Dropdown>()) {
            if (!d->IsOpen() || d->Owner().GetComponentInParent<Canvas>() != *c) continue;
            const std::vector<UiRect> rows = d->OptionRects();
            for (std::size_t i = 0; i < rows.size() && i < d->Options().size(); ++i)
                if (d->Options()[i] == label) return rows[i].Center() * (*c)->Scale();
        }
        for (auto h = (*c)->Hits().rbegin(); h != (*c)->Hits().rend(); ++h) {
            auto* text = dynamic_cast<Label*>(h->graphic);
            bool named =
                h->graphic->Owner().Name() == label || (text && StripRichText(text->Text()) == label);
            if (!named) continue;
            UiRect r = h->rect;
            Vector2 centre = r.Center();
            // A match whose centre is clipped away is passed over, because a press there would
            // miss it; the search goes on to the next.
            if (!h->clip.Contains(centre)) continue;
            return centre * (*c)->Scale();
        }
    }
    return std::nullopt;
}

}  // namespace vantrel
