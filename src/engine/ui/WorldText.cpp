/*
 * Turns each active text into a mesh of glyph quads and queues it as a draw item for one eye.
 * AddDrawItems runs Build on each active text, which lays the string out in pixels, scales the
 * result to world size and uploads it into the mesh that the text owns. That mesh is reused, so
 * building for a second eye replaces the quads built for the first.
 */
#include "engine/ui/WorldText.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLayout.h"

namespace vantrel {
namespace {
constexpr int kPixelsPerLine = 48;  // rasterised size; the quads are scaled to the wanted height
}

void WorldText::Describe(Type<WorldText>& type) {
    type.Field("Text", &WorldText::text_);
    type.Field("Color", &WorldText::color_);
    type.Field("Height", &WorldText::height_);
    type.Field("Face", &WorldText::face_);
    type.Field("FaceCamera", &WorldText::faceCamera_);
}

WorldText::WorldText() : mesh_(std::make_shared<Mesh>()), material_(std::make_shared<Material>("WorldText")) {
    material_->SetShader(Material::Shader::Text);
}
WorldText::~WorldText() = default;

void WorldText::AddDrawItems(std::vector<DrawItem>& items, const CameraView& eye) {
    for (WorldText* text : Runtime::Get().FindAll<WorldText>()) {
        if (!text->IsActiveAndEnabled()) continue;
        const Mesh* mesh = text->Build(eye);
        if (!mesh || !mesh->IndexCount()) continue;
        DrawItem item;
        item.mesh = mesh;
        item.material = text->DrawnMaterial();
        // Build puts the vertices at world positions, so these local bounds are already in world
        // space and no transform goes into the item.
        item.bounds = mesh->LocalBounds();
        item.layer = text->Owner().Layer();
        item.castShadows = false;
        items.push_back(item);
    }
}

const Mesh* WorldText::Build(const CameraView& eye) {
    if (text_.empty()) return nullptr;
    TextStyle style;
    style.face = face_;
    style.size = kPixelsPerLine;
    style.color = color_;
    style.align = TextAlign::MiddleCenter;
    auto layout = LayoutText(text_, style);
    if (layout.glyphs.empty()) return nullptr;
    material_->SetMainTexture(FontLibrary::Get().AtlasTexture());
    material_->SetColor(color_);
    float lineHeight = layout.size.y / float(std::max(1, layout.lines));
    // World units per layout pixel. Two lines that lay out 96 pixels high give 48 per line, and a
    // height of 0.4 then gives 0.4 / 48, about 0.0083. The lower limits of 1 keep both divisions
    // away from zero.
    float scale = height_ / std::max(1.0f, lineHeight);
    Vector3 centre = GetTransform().Position();
    Vector3 right = faceCamera_ ? eye.Right() : GetTransform().Right();
    Vector3 up = faceCamera_ ? eye.Up() : GetTransform().Up();
    Vector3 normal = faceCamera_ ? eye.Forward() * -1.0f : GetTransform().Forward() * -1.0f;
    Vector2 half = layout.size * 0.5f;
    MeshData m;
    for (const auto& g : layout.glyphs) {
        // Layout y runs down; world y up.
        auto at = [&](float x, float y) {
            return centre + right * ((x - half.x) * scale) + up * ((half.y - y) * scale);
        };
        auto i = uint32_t(m.positions.size());
        m.Add(at(g.position.x, g.position.y + g.size.y), normal, {g.uv0.x, g.uv1.y});
        m.Add(at(g.position.x, g.position.y), normal, g.uv0);
        m.Add(at(g.position.x + g.size.x, g.position.y), normal, {g.uv1.x, g.uv0.y});
        m.Add(at(g.position.x + g.size.x, g.position.y + g.size.y), normal, g.uv1);
        // The corners run bottom left, top left, top right, bottom right, and i is the glyph's
        // first vertex, so the second glyph uses 4 to 7.
        m.Triangle(i, i + 1, i + 2);
        m.Triangle(i, i + 2, i + 3);
    }
    mesh_->Upload(m);
    return mesh_.get();
}

}  // namespace vantrel
