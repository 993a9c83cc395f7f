/*
 * Turns widgets into quads for a UiBatch: panels give one rectangle, labels one quad per glyph and
 * another for its shadow. Setters store a value and raise a version number, by which a change in
 * the drawing can be noticed. Append then works out the final rectangle, colours and texture
 * coordinates from the stored state, with the group alpha and pixel scale passed in by the caller.
 * CanvasGroup draws nothing itself and only keeps its settings and a version of its own.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiBatch.h"

namespace vantrel {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("Color", &Graphic::color_);
    type.Field("RaycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

void Graphic::SetColor(Color c) {
    // The first call counts even when the colour is the same: it marks the colour as given, which
    // changes how a textured panel is drawn.
    if (color_ == c && colorGiven_) return;
    colorGiven_ = true;
    color_ = c;
    Touch();
}

void Graphic::SetRaycastTarget(bool on) {
    raycastTarget_ = on;
    Touch();
}

void Graphic::SetStateTint(Color tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    Touch();
}

void Panel::Describe(Type<Panel>& type) {
    type.Base<Graphic>();
    type.Field("CornerRadius", &Panel::cornerRadius_);
    type.Field("FillAmount", &Panel::fillAmount_);
    type.Field("PreserveAspect", &Panel::preserveAspect_);
    type.Field("Picture", &Panel::picture_);
    type.Field("Material", &Panel::materialName_);
}

void Panel::OnAwake() {
    // The constructor put the theme's colour in place, so a different one here was set since and
    // counts as given.
    if (color_ != Theme::Get().panel) colorGiven_ = true;
    if (!picture_.empty() && !texture_) texture_ = Texture::Load(picture_);
    // Named materials are shared with the world's renderers, so one change shows everywhere.
    if (!materialName_.empty() && !material_) material_ = MeshRenderer::NamedMaterial(materialName_);
}

void Panel::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    Touch();
}

// Mixes in the material's version, so a change to a shared material also changes this number
// without a call to Touch. Multiplying by an odd constant maps different material versions to
// different values.
uint64_t Panel::Version() const {
    if (!material_) return version_;
    return (material_->Version() + 1) * 0x9E3779B97F4A7C15ull ^ version_;
}

// The panel's own picture wins over the material's. The pointer is borrowed and may be null, which
// means a plain rectangle.
const Texture* Panel::DrawnTexture() const {
    if (texture_) return texture_.get();
    return material_ ? material_->MainTexture().get() : nullptr;
}

Panel::Panel() {
    color_ = Theme::Get().panel;
    cornerRadius_ = Theme::Get().cornerRadius;
}

void Panel::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    Touch();
}
void Panel::SetCornerRadius(float radius) {
    cornerRadius_ = radius;
    Touch();
}
void Panel::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    // An unchanged amount leaves the version alone, so a bar set to the same value repeatedly
    // causes no redraw.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    Touch();
}
void Panel::SetPreserveAspect(bool keep) {
    preserveAspect_ = keep;
    Touch();
}

void Panel::Append(UiBatch& batch, const PixelRect& rect, float alpha, float scale) {
    const Texture* texture = DrawnTexture();
    PixelRect r = rect;
    // Shrinks the longer side and centres the picture. A square texture in a 200 x 100 rectangle
    // becomes 100 wide and moves 50 to the right. Zero heights are skipped to avoid dividing by
    // them.
    if (preserveAspect_ && texture && texture->Height() > 0 && r.height > 0) {
        float aspect = float(texture->Width()) / float(texture->Height());
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    Vector2 uv0{0, 0}, uv1{1, 1};
    // The theme's colour is the look of an empty panel, not a tint: a picture given no colour of its
    // own, by content or code, is drawn in its own colours.
    Color c = texture && !colorGiven_ ? tint_ : DrawnColor();
    if (material_) {
        if (material_->HasColor("_Color")) c = c * material_->GetColor("_Color");
        uv0 = material_->TextureOffset();
        uv1 = uv0 + material_->TextureScale();
    }
    // Cuts the picture instead of squeezing it, since width and texture range shrink together: at
    // 0.25, a width of 200 becomes 50 and shows the left quarter. This follows the aspect step, so
    // the share is of the fitted picture.
    if (fillAmount_ < 1) {
        r.width *= fillAmount_;
        uv1.x = uv0.x + (uv1.x - uv0.x) * fillAmount_;
    }
    c.a *= alpha;
    batch.Quad(r, c, texture, cornerRadius_ * scale, uv0, uv1);
}

void Label::Describe(Type<Label>& type) {
    type.Base<Graphic>();
    type.Field("Text", &Label::text_);
    type.Field("FontSize", &Label::size_);
    type.Field("Face", &Label::face_);
    type.Field("Align", &Label::align_);
    type.Field("Wrap", &Label::wrap_);
    type.Field("Literal", &Label::literal_);
    type.Field("Shadow", &Label::shadow_);
}

Label::Label() {
    color_ = Theme::Get().text;
    size_ = Theme::Get().bodySize;
    // Text lets the pointer through to the control it lies on.
    raycastTarget_ = false;
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Touch();
}
void Label::SetFontSize(int size) {
    size_ = size;
    Touch();
}
void Label::SetFace(FontFace face) {
    face_ = face;
    Touch();
}
void Label::SetAlign(TextAlign align) {
    align_ = align;
    Touch();
}
void Label::SetWrap(bool wrap) {
    wrap_ = wrap;
    Touch();
}
void Label::SetLiteral(bool literal) {
    literal_ = literal;
    Touch();
}
void Label::SetShadow(Color shadow) {
    shadow_ = shadow;
    Touch();
}

TextStyle Label::Style(float scale, float width) const {
    TextStyle s;
    s.face = face_;
    // Rounded to whole pixels and at least 1: size 22 at scale 1.5 gives 33.
    s.size = std::max(1, int(std::lround(float(size_) * scale)));
    s.color = DrawnColor();
    s.wrapWidth = wrap_ ? width : 0;
    s.literal = literal_;
    s.align = align_;
    return s;
}

// Measures at scale 1, so the result is in interface units and not in pixels. Without a
// RectTransform the width counts as 0.
Vector2 Label::PreferredSize() {
    RectTransform* rt = Rect();
    float width = rt ? rt->Rect().width : 0;
    return LayoutText(text_, Style(1, width)).size;
}

void Label::Append(UiBatch& batch, const PixelRect& rect, float alpha, float scale) {
    auto layout = LayoutText(text_, Style(scale, rect.width), {rect.width, rect.height});
    if (shadow_.a > 0) {
        // At least one whole pixel, so the shadow stays visible at small scales: scale 1 gives 2,
        // scale 0.25 gives 1.
        const float step = std::max(1.0f, std::round(1.5f * scale));
        // The shadows go in before any letter, so none falls across a neighbouring letter.
        for (const auto& g : layout.glyphs) {
            Color c = shadow_;
            // Follows the letter's own opacity: shadow 0.5, letter 0.8 and group 0.5 give 0.2.
            c.a *= g.color.a * alpha;
            batch.Glyph({rect.x + g.position.x + step, rect.y + g.position.y + step, g.size.x, g.size.y}, c,
                        g.uv0, g.uv1);
        }
    }
    for (const auto& g : layout.glyphs) {
        // The colour comes from the layout and not from the label, because tags can change it
        // within the text.
        Color c = g.color;
        c.a *= alpha;
        batch.Glyph({rect.x + g.position.x, rect.y + g.position.y, g.size.x, g.size.y}, c, g.uv0, g.uv1);
    }
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("Alpha", &CanvasGroup::alpha_);
    type.Field("Interactable", &CanvasGroup::interactable_);
    type.Field("BlocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

// Clamps before comparing, so 1.5 on a group already at 1 changes nothing.
void CanvasGroup::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    ++version_;
}
void CanvasGroup::SetInteractable(bool on) {
    interactable_ = on;
    ++version_;
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    ++version_;
}

}  // namespace vantrel
