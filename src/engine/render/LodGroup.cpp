/*
 * Chooses which renderers of a group are visible by the group's height on screen, and builds
 * terrain from a grid of heights. A group stores world bounds when its levels are set, and Apply
 * turns them into a level for an eye and hides the rest. Terrain keeps heights, layers and one
 * weight list per layer; accepted changes to them run Rebuild, which makes a new mesh and paints
 * the layer mix into a texture for the MeshRenderer on the same object.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void LodGroup::Describe(Type<LodGroup>& type) {
    (void)type;
}

void LodGroup::SetLevels(std::vector<LodLevel> levels) {
    levels_ = std::move(levels);
    RecalculateBounds();
}

void LodGroup::RecalculateBounds() {
    // The first renderer found replaces the old box and later ones widen it. The result is in
    // world space and stays as it is when renderers move, until this runs again.
    boundsSet_ = false;
    for (const auto& level : levels_)
        for (const auto& r : level.renderers) {
            if (!r) continue;
            Bounds b = r->WorldBounds();
            if (!boundsSet_) bounds_ = b;
            bounds_.Encapsulate(b.min);
            bounds_.Encapsulate(b.max);
            boundsSet_ = true;
        }
    if (!boundsSet_) bounds_ = {GetTransform().Position(), GetTransform().Position()};
}

int LodGroup::LevelFor(const CameraView& eye, float bias) const {
    Vector3 size = bounds_.max - bounds_.min;
    // The largest side stands for the height, so turning around the group does not change the
    // level.
    float extent = std::max({size.x, size.y, size.z});
    float distance = std::max(0.01f, (bounds_.Center() - eye.position).Length());
    float height = eye.orthographic
                       ? extent / (2 * eye.orthographicSize)
                       : extent / (2 * distance * std::tan(eye.fieldOfView * 0.5f * Mathf::Deg2Rad));
    // An extent of 2 at distance 10 in a 90 degree view gives 2 / (2 * 10 * 1) = 0.1; a bias of 2
    // makes it 0.2.
    height *= std::max(bias, 0.01f);
    // The first threshold reached wins, so levels must run from the largest threshold to the
    // smallest. With 0.5 and 0.1, a height of 0.2 picks level 1.
    for (size_t i = 0; i < levels_.size(); ++i)
        if (height >= levels_[i].screenRelativeHeight) return int(i);
    return -1;
}

void LodGroup::Apply(const CameraView& eye, float bias) {
    // With -1 no index matches, and the first loop hides the whole group.
    int shown = LevelFor(eye, bias);
    for (size_t i = 0; i < levels_.size(); ++i)
        for (const auto& r : levels_[i].renderers)
            if (r) r->SetLodHidden(int(i) != shown);
    // A renderer in two levels shows when either is in force.
    if (shown >= 0)
        for (const auto& r : levels_[size_t(shown)].renderers)
            if (r) r->SetLodHidden(false);
}

void Terrain::Describe(Type<Terrain>& type) {
    type.Field("Size", &Terrain::size_);
    type.Field("DetailObjectDensity", &Terrain::detailObjectDensity);
    type.Field("DetailObjectDistance", &Terrain::detailObjectDistance);
    type.Field("TreeDistance", &Terrain::treeDistance);
    type.Field("BillboardStart", &Terrain::billboardStart);
    type.Field("BaseMapDistance", &Terrain::baseMapDistance);
    type.Field("PixelError", &Terrain::pixelError);
}

void Terrain::OnAwake() {
    // Heights given before awake are kept; otherwise a flat field of 2 by 2 samples stands in.
    if (heights_.empty()) SetHeights(std::vector<float>(4, 0.0f), 2, 2, size_);
}

void Terrain::SetHeights(std::vector<float> heights, int columns, int rows, Vector3 size) {
    // One cell needs two samples each way; input that falls short leaves the old field untouched.
    if (columns < 2 || rows < 2 || heights.size() < size_t(columns) * size_t(rows)) return;
    heights_ = std::move(heights);
    columns_ = columns;
    rows_ = rows;
    size_ = size;
    // Weight lists must be as long as heights_, since painting indexes both by the same sample
    // number.
    for (auto& w : weights_) w.resize(heights_.size(), 0.0f);
    Rebuild();
}

void Terrain::SetLayers(std::vector<TerrainLayer> layers) {
    layers_ = std::move(layers);
    weights_.assign(layers_.size(), std::vector<float>(heights_.size(), 0.0f));
    // New layers discard the old weights, and the first layer covers the field until SetWeights is
    // called.
    if (!weights_.empty()) std::fill(weights_[0].begin(), weights_[0].end(), 1.0f);
    Rebuild();
}

int Terrain::LayerIndex(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return int(i);
    return -1;
}

void Terrain::SetWeights(const std::string& layer, std::vector<float> weights) {
    int index = LayerIndex(layer);
    if (index < 0) return;  // an unknown layer paints nothing
    weights.resize(heights_.size(), 0.0f);
    weights_[size_t(index)] = std::move(weights);
    Rebuild();
}

float Terrain::SampleHeight(Vector3 world) const {
    if (columns_ < 2) return GetTransform().Position().y;
    Vector3 local = world - GetTransform().Position();
    // The field is centred, so local x from -size/2 to size/2 maps to 0..1, and points outside
    // take the edge height. For size 100 and 5 columns, x = 10 gives 0.6 * 4 = 2.4: column 2,
    // fraction 0.4.
    float fx = Mathf::Clamp01(local.x / size_.x + 0.5f) * float(columns_ - 1);
    float fz = Mathf::Clamp01(local.z / size_.z + 0.5f) * float(rows_ - 1);
    // On the far edge the cell steps back by one and the fraction becomes 1, so x0 + 1 and z0 + 1
    // stay inside the grid.
    int x0 = std::min(int(fx), columns_ - 2), z0 = std::min(int(fz), rows_ - 2);
    float tx = fx - float(x0), tz = fz - float(z0);
    auto h = [&](int x, int z) { return heights_[size_t(z) * size_t(columns_) + size_t(x)]; };
    float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
    float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
    return GetTransform().Position().y + (a + (b - a) * tz) * size_.y;
}

void Terrain::Rebuild() {
    if (columns_ < 2) return;
    auto* renderer = Owner().GetComponent<MeshRenderer>();
    if (!renderer) renderer = &Owner().AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Create(Shapes::HeightField(heights_, columns_, rows_, size_), "Terrain"));
    // The layers are painted into one picture stretched over the field.
    Bitmap paint = Bitmap::Filled(columns_, rows_, {255, 255, 255, 255});
    if (!layers_.empty()) {
        for (int z = 0; z < rows_; ++z)
            for (int x = 0; x < columns_; ++x) {
                size_t i = size_t(z) * size_t(columns_) + size_t(x);
                float total = 0;
                Color c{0, 0, 0, 1};
                for (size_t l = 0; l < layers_.size(); ++l) {
                    float w = std::max(0.0f, weights_[l][i]);
                    total += w;
                    c = c + layers_[l].color * w;
                }
                // A sample without positive weight shows the first layer, which also avoids
                // dividing by zero.
                if (total <= 0) c = layers_[0].color, total = 1;
                // Dividing by the total normalises the mix: weights 1 and 3 on reds 1 and 0 give
                // 0.25, stored as 64.
                auto byte = [&](float v) { return uint8_t(std::lround(Mathf::Clamp01(v / total) * 255)); };
                paint.Set(x, z, {byte(c.r), byte(c.g), byte(c.b), 255});
            }
    }
    // GetMaterial gives this renderer its own copy, so the painted texture does not reach others
    // sharing the material.
    Material& m = renderer->GetMaterial();
    m.SetMainTexture(Texture::FromBitmap(paint, true, false));
}

}  // namespace vantrel
