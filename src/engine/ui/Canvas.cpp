/*
 * Lays out and draws one page, rebuilding its quads only when something it hashes has changed.
 * DrawNow stores the screen size, hashes the tree with Signature and calls Build if the hash
 * differs from the last one; the batch is drawn either way. Build walks the objects depth first,
 * filling the batch and the hit list in the same order, and adds open dropdown lists at the end.
 * Layout is in interface units with the origin bottom left, and ToPixels converts it for the
 * batch. The screen size is shared by all canvases, so it has to be set before Scale, Rect or
 * ToPixels give values for the current frame.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiBatch.h"

namespace vantrel {
namespace {

// Both stay at least 1 because SetScreen clamps them, which keeps Scale above zero and the
// divisions by it valid.
int gScreenWidth = 1280, gScreenHeight = 720;

// The result depends on the order of the calls, so swapping two siblings changes the signature
// even though the same values go in.
uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 1099511628211ull;
}

// Rectangles that do not meet give a size of zero rather than a negative one: x 0 to 10 against x
// 20 to 25 gives x 20, width 0.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("SortOrder", &Canvas::sortOrder_);
    type.Field("ReferenceWidth", &Canvas::referenceWidth_);
    type.Field("ReferenceHeight", &Canvas::referenceHeight_);
}

// The theme's reference size replaces the defaults in the header; content may still set both
// through the described fields.
Canvas::Canvas() : batch_(std::make_unique<UiBatch>()) {
    referenceWidth_ = Theme::Get().referenceWidth;
    referenceHeight_ = Theme::Get().referenceHeight;
}
Canvas::~Canvas() = default;

void Canvas::OnAwake() {
    if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Canvas::SetScreen(int pixelWidth, int pixelHeight) {
    gScreenWidth = std::max(1, pixelWidth);
    gScreenHeight = std::max(1, pixelHeight);
}

Vector2 Canvas::Screen() {
    return {float(gScreenWidth), float(gScreenHeight)};
}

float Canvas::Scale() const {
    // The smaller of the two ratios: the canvas is never narrower nor lower than the reference, so a
    // page laid out for it stays whole on any shape of screen, 4:3 and 21:9 alike; the spare room
    // goes to the longer side.
    float w = float(gScreenWidth) / std::max(1.0f, referenceWidth_);
    float h = float(gScreenHeight) / std::max(1.0f, referenceHeight_);
    // With a 1280 x 720 reference, a 2560 x 1080 screen gives ratios 2 and 1.5, so the scale is
    // 1.5 and Rect is about 1707 x 720. A 1024 x 768 screen gives 0.8 and about 1.07, so the scale
    // is 0.8 and Rect is 1280 x 960.
    return std::min(w, h);
}

UiRect Canvas::Rect() const {
    float s = Scale();
    return {0, 0, float(gScreenWidth) / s, float(gScreenHeight) / s};
}

Vector2 Canvas::FromScreen(Vector2 pixel) const {
    return pixel / Scale();
}

PixelRect Canvas::ToPixels(const UiRect& r) const {
    float s = Scale();
    // Flips the vertical axis: the pixel rectangle is measured from the top of the screen to the
    // rectangle's top edge. At scale 1 on a 720 pixel high screen, y 10 with height 20 becomes 720
    // - 30 = 690.
    return {r.x * s, float(gScreenHeight) - (r.y + r.height) * s, r.width * s, r.height * s};
}

// Walks the tree on every draw, so it reads only ids, flags and version counters. A change that
// moves none of these goes unseen until SetDirty is called.
uint64_t Canvas::Signature() const {
    uint64_t h = Mix(uint64_t(gScreenWidth) << 32 | uint64_t(gScreenHeight), uint64_t(sortOrder_));
    h = Mix(h, uint64_t(FontLibrary::Get().Available()));
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        h = Mix(h, o.InstanceId());
        h = Mix(h, o.ActiveSelf());
        // A hidden object adds just its id and its flag, so changes below it cause no rebuild
        // until it is shown.
        if (!o.ActiveSelf()) return;
        h = Mix(h, o.GetTransform().Version());
        if (auto* r = o.GetComponent<RectTransform>()) h = Mix(h, r->Version());
        // The version is shifted up to free the lowest bit for the enabled flag, so that switching
        // a graphic on or off counts even if its version stays the same.
        for (auto* g : o.GetComponents<Graphic>()) h = Mix(h, uint64_t(g->Version()) << 1 | g->Enabled());
        if (auto* g = o.GetComponent<CanvasGroup>()) h = Mix(h, uint64_t(g->Version()) << 1 | g->Enabled());
        if (auto* l = o.GetComponent<LayoutGroup>()) h = Mix(h, uint64_t(l->Version()) << 1 | l->Enabled());
        if (auto* d = o.GetComponent<Dropdown>()) h = Mix(h, d->Version());
        for (Transform* child : o.GetTransform().Children()) visit(child->Owner());
    };
    visit(Owner());
    // Zero is kept for SetDirty, so a real signature can never match it and a forced rebuild
    // cannot be missed.
    return h == 0 ? 1 : h;
}

void Canvas::Build() {
    batch_->Clear();
    hits_.clear();
    ++stats_.rebuilds;
    float scale = Scale();
    std::vector<Dropdown*> openLists;
    // The state is passed by value, so what a group or mask changes applies to its own subtree and
    // not to its siblings.
    std::function<void(SceneObject&, float, bool, bool, UiRect)> visit =
        [&](SceneObject& o, float alpha, bool interactable, bool blocks, UiRect clip) {
            if (!o.ActiveSelf()) return;
            if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
                alpha *= group->Alpha();
                interactable = interactable && group->Interactable();
                blocks = blocks && group->BlocksRaycasts();
            }
            RectTransform* rt = o.GetComponent<RectTransform>();
            UiRect rect = rt ? rt->Rect() : Rect();
            // An object's graphics go in before its children, so children lie over their parent
            // and later siblings over earlier ones.
            for (Graphic* g : o.GetComponents<Graphic>()) {
                if (!g->Enabled()) continue;
                g->Append(*batch_, ToPixels(rect), alpha, scale);
                hits_.push_back({g, rect, clip, blocks && g->RaycastTarget() && alpha > 0, interactable});
            }
            if (auto* d = o.GetComponent<Dropdown>(); d && d->IsOpen()) openLists.push_back(d);
            bool masks = false;
            if (auto* scroll = o.GetComponent<ScrollView>(); scroll && scroll->Enabled()) {
                // The clip starts after the scroll view's own graphics, so it cuts only the
                // children. Intersecting with the inherited clip keeps a nested view inside the
                // outer one, and the matching PopClip must follow the children.
                clip = Intersect(clip, rect);
                batch_->PushClip(ToPixels(clip));
                masks = true;
            }
            for (Transform* child : o.GetTransform().Children())
                visit(child->Owner(), alpha, interactable, blocks, clip);
            if (masks) batch_->PopClip();
        };
    visit(Owner(), 1, true, true, Rect());
    // Open lists lie over everything else on the page.
    const Theme& theme = Theme::Get();
    for (Dropdown* d : openLists) {
        auto rows = d->OptionRects();
        if (rows.empty()) continue;
        // Relies on the rows running from top to bottom, so the last one holds the lowest y. Rows
        // at y 100 and 60, each 40 high, give a panel at y 60 with height 140 - 60 = 80.
        UiRect all = rows.back();
        all.height = rows.front().y + rows.front().height - all.y;
        batch_->Quad(ToPixels(all), theme.panelRaised, nullptr, theme.cornerRadius * scale);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (int(i) == d->Value())
                batch_->Quad(ToPixels(rows[i]), {theme.accent.r, theme.accent.g, theme.accent.b, 0.35f},
                             nullptr, theme.cornerRadius * 0.5f * scale);
            TextStyle style;
            style.size = int(std::lround(float(theme.bodySize) * scale));
            style.color = theme.text;
            style.align = TextAlign::MiddleLeft;
            style.literal = true;
            PixelRect r = ToPixels(rows[i]);
            float inset = theme.grid * 2 * scale;
            auto layout = LayoutText(d->Options()[i], style, {r.width - 2 * inset, r.height});
            for (const auto& g : layout.glyphs)
                batch_->Glyph({r.x + inset + g.position.x, r.y + g.position.y, g.size.x, g.size.y}, g.color,
                              g.uv0, g.uv1);
        }
    }
}

void Canvas::DrawNow(int pixelWidth, int pixelHeight) {
    // Must come before Signature, which hashes the screen size; a resize then leads to a rebuild
    // in the same frame.
    SetScreen(pixelWidth, pixelHeight);
    uint64_t signature = Signature();
    if (signature != signature_) {
        // Stored from before the build: if building raises a hashed version, the next draw sees a
        // difference and builds again.
        signature_ = signature;
        Build();
        // Glyphs rasterised during the build may have changed the atlas; a second look is not needed
        // because the atlas is uploaded before drawing.
    }
    stats_.quads = int(batch_->QuadCount());
    stats_.drawCalls = batch_->Draw(pixelWidth, pixelHeight);
}

}  // namespace vantrel
