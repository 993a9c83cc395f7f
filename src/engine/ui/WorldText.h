#pragma once
// Text standing in the world: names over players, signs. Turned toward each camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"

namespace vantrel {

class Mesh;
class Material;

/// A line or lines of text centred on its object, `Height` metres per line, colour tags allowed.
class WorldText : public Component {
public:
    static void Describe(Type<WorldText>& type);
    WorldText();
    ~WorldText() override;
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    void SetColor(Color c) { color_ = c; }
    /// Rebuilds the glyph quads for this eye; null when there is nothing to draw.
    const Mesh* Build(const CameraView& eye);
    const Material* DrawnMaterial() const { return material_.get(); }
    /// Adds every live world text, built for this eye.
    static void AddDrawItems(std::vector<DrawItem>& items, const CameraView& eye);

private:
    std::string text_;
    Color color_ = Color::White();
    float height_ = 0.4f;
    FontFace face_ = FontFace::Bold;
    bool faceCamera_ = true;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace vantrel
