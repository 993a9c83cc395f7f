#pragma once
// What widgets draw: panels and pictures, texts, and the group that fades a whole subtree.
#include <memory>
#include <string>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace vantrel {

class UiBatch;
class Texture;
class Material;
struct PixelRect;

/// Something drawn in its RectTransform's rectangle. Only raycast targets take the pointer.
class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    Color GetColor() const { return color_; }
    void SetColor(Color c);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    /// A tint from the control's state (hover, pressed, disabled), applied on top of the colour.
    void SetStateTint(Color tint);
    Color DrawnColor() const { return color_ * tint_; }
    /// Changes whenever what it draws changes.
    virtual uint64_t Version() const { return version_; }
    RectTransform* Rect() const;

    /// Adds its quads; `alpha` is the product of the groups above it, `scale` pixels per unit.
    virtual void Append(UiBatch& batch, const PixelRect& rect, float alpha, float scale) = 0;

protected:
    void Touch() { ++version_; }
    Color color_ = Color::White();
    bool colorGiven_ = false;  ///< set by SetColor; a panel also counts a content colour of its own
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    uint32_t version_ = 1;
};

/// A plain or textured rectangle with round corners ("image"): tint, fill amount, kept aspect and an
/// optional shared material, whose "_Color" tints it, whose texture stands in for a missing picture and
/// whose offset and scale move that picture; changing the material redraws every image that shows it.
class Panel : public Graphic {
public:
    static void Describe(Type<Panel>& type);
    Panel();

    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    /// 0..1 of the width shown from the left (bars, progress).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    void SetPreserveAspect(bool keep);
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);
    uint64_t Version() const override;
    void Append(UiBatch& batch, const PixelRect& rect, float alpha, float scale) override;

private:
    void OnAwake() override;
    const Texture* DrawnTexture() const;
    std::string picture_;  ///< a content path; loaded when the panel is created
    std::string materialName_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
    float cornerRadius_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

/// A text in its rectangle: wrapped to its width, colour tags unless literal.
class Label : public Graphic {
public:
    static void Describe(Type<Label>& type);
    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return size_; }
    void SetFontSize(int size);
    void SetFace(FontFace face);
    void SetAlign(TextAlign align);
    void SetWrap(bool wrap);
    void SetLiteral(bool literal);
    /// A shadow of the text one step down and right, in this colour (clear: none), so that a line over
    /// the world stays readable on any ground.
    void SetShadow(Color shadow);
    /// The laid-out size in interface units, at the current width.
    Vector2 PreferredSize();
    void Append(UiBatch& batch, const PixelRect& rect, float alpha, float scale) override;

private:
    TextStyle Style(float scale, float width) const;
    std::string text_;
    int size_ = 22;
    FontFace face_ = FontFace::Regular;
    TextAlign align_ = TextAlign::MiddleLeft;
    bool wrap_ = true, literal_ = false;
    Color shadow_{0, 0, 0, 0};
};

/// Fades a subtree, and can make it ignore the pointer or refuse input.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    uint32_t Version() const { return version_; }

private:
    float alpha_ = 1;
    bool interactable_ = true, blocksRaycasts_ = true;
    uint32_t version_ = 1;
};

}  // namespace vantrel
