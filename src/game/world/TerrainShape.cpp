/*
 * Builds an island from a height formula when its component awakes, and sets up named materials
 * from plain settings. HeightAt gives one normalized height; TerrainShape samples it on a square
 * grid and uses the same samples for the drawn terrain, the blend of the first two layers and a
 * collider on a child object. Drawn ground and collision therefore agree as long as both take the
 * same grid and size. MaterialLook is independent of this and changes a material found by name.
 */
#include "game/world/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void TerrainShapeLayer::Describe(Type<TerrainShapeLayer>& type) {
    type.Field("Name", &TerrainShapeLayer::Name);
    type.Field("Tint", &TerrainShapeLayer::Tint);
}

void TerrainShape::Describe(Type<TerrainShape>& type) {
    type.Field("Samples", &TerrainShape::Samples);
    type.Field("Size", &TerrainShape::Size);
    type.Field("Radius", &TerrainShape::Radius);
    type.Field("ShoreHeight", &TerrainShape::ShoreHeight);
    type.Field("CoastHeight", &TerrainShape::CoastHeight);
    type.Field("Hills", &TerrainShape::Hills);
    type.Field("HillWidth", &TerrainShape::HillWidth);
    type.Field("Layers", &TerrainShape::Layers);
}

// Takes x and z from the island's centre. The shore factor is 1 up to r = 0.85 and 0 from r =
// 1.15; at r = 1 it is 0.5, the eased curve gives half of CoastHeight, and the last product leaves
// a quarter of it where no hill adds height.
float TerrainShape::HeightAt(float x, float z) const {
    const float r = std::sqrt(x * x + z * z) / (Size.x * Radius);
    // A beach that rises from the sea floor to the coast over the last fifth of the radius.
    const float shore = std::clamp((1.15f - r) / 0.3f, 0.0f, 1.0f);
    float h = CoastHeight * (shore * shore * (3 - 2 * shore));
    // A hill stores its centre in x and y and its height in z. One HillWidth away from the centre
    // it still adds about 37 percent of that height.
    for (const Vector3& hill : Hills) {
        const float dx = x - hill.x, dz = z - hill.y;
        h += hill.z * std::exp(-(dx * dx + dz * dz) / (HillWidth * HillWidth));
    }
    // The second use of shore pulls hills down to zero beyond the coast, and the clamp cuts off
    // overlapping hills that sum above 1.
    return std::clamp(h * shore, 0.0f, 1.0f);
}

void TerrainShape::OnAwake() {
    Terrain* terrain = GetComponent<Terrain>();
    if (!terrain) terrain = &Owner().AddComponent<Terrain>();
    // At least 2 samples are needed because the spacing divides by n - 1; the upper limit bounds
    // the grid at 257 by 257.
    const int n = std::clamp(Samples, 2, 257);
    std::vector<float> heights(size_t(n) * size_t(n));
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            // Samples lie on both edges: 3 columns over a width of 100 fall at -50, 0 and 50. Rows
            // run along z.
            const float x = (float(col) / float(n - 1) - 0.5f) * Size.x;
            const float z = (float(row) / float(n - 1) - 0.5f) * Size.z;
            heights[size_t(row) * size_t(n) + size_t(col)] = HeightAt(x, z);
        }
    terrain->SetHeights(heights, n, n, Size);
    if (!Layers.empty()) {
        std::vector<TerrainLayer> layers;
        for (const TerrainShapeLayer& l : Layers) layers.push_back({l.Name, l.Tint});
        terrain->SetLayers(layers);
        if (Layers.size() >= 2) {
            std::vector<float> shore(heights.size()), land(heights.size());
            for (size_t i = 0; i < heights.size(); ++i) {
                // The blend is centred on ShoreHeight and 0.03 wide. With ShoreHeight 0.10, a
                // height of 0.106 gives 0.7 land and 0.3 shore, and the two weights add up to 1.
                const float t = std::clamp((heights[i] - ShoreHeight) / 0.03f + 0.5f, 0.0f, 1.0f);
                shore[i] = 1 - t;
                land[i] = t;
            }
            terrain->SetWeights(Layers[0].Name, shore);
            terrain->SetWeights(Layers[1].Name, land);
        }
    }
    // The collider's field starts at its object's origin, the drawn one is centred.
    SceneObject& ground = SceneObject::Create("TerrainCollider", &GetTransform());
    ground.GetTransform().SetLocalPosition({-Size.x / 2, 0, -Size.z / 2});
    ground.SetLayer(Owner().Layer());
    auto field = std::make_shared<HeightField>();
    field->samplesX = field->samplesZ = n;
    // Moved away last, since the terrain and the layer weights above still read the samples.
    field->heights = std::move(heights);
    field->size = Size;
    ground.AddComponent<TerrainCollider>().SetHeights(field);
}

}  // namespace vantrel

namespace vantrel {

void MaterialLook::Describe(Type<MaterialLook>& type) {
    type.Field("Material", &MaterialLook::Material).Required();
    type.Field("Texture", &MaterialLook::Texture);
    type.Field("Tint", &MaterialLook::Tint);
    type.Field("Tiling", &MaterialLook::Tiling);
    type.Field("Transparent", &MaterialLook::Transparent);
    type.Field("Unlit", &MaterialLook::Unlit);
}

void MaterialLook::OnAwake() {
    if (Material.empty()) return;
    auto material = MeshRenderer::NamedMaterial(Material);
    material->SetColor(Tint);
    material->SetTextureScale(Tiling);
    // A texture that fails to load leaves the material's present one in place.
    if (!Texture.empty())
        if (auto picture = vantrel::Texture::Load(Texture)) material->SetMainTexture(picture);
    if (Transparent) material->SetShader(Material::Shader::Transparent);
    // Set after Transparent, so Unlit wins when both flags are on.
    if (Unlit) material->SetShader(Material::Shader::Unlit);
}

}  // namespace vantrel
