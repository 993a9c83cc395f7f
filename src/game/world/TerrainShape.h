#pragma once
// The designers' description of an island terrain, built into the map's terrain and its collider.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Terrain;

/// A terrain layer as the designers name and colour it.
struct TerrainShapeLayer {
    static void Describe(Type<TerrainShapeLayer>& type);
    std::string Name;
    Color Tint{1, 1, 1, 1};
};

/// Raises a round island with hills out of a flat sea floor, paints its shore with the first layer and
/// its land with the second, and gives it a matching collider.
class TerrainShape : public Component {
public:
    static void Describe(Type<TerrainShape>& type);

    int Samples = 65;            ///< a side
    Vector3 Size{160, 14, 160};  ///< width, height range, depth; centred on the object
    float Radius = 0.4f;         ///< the island's shore as a share of the width
    float ShoreHeight = 0.22f;   ///< share of the height range up to which the shore layer shows
    float CoastHeight = 0.2f;    ///< height of the flat land at the shore, share of the range
    std::vector<Vector3> Hills;  ///< x, z in metres from the centre; y the hill's extra height share
    float HillWidth = 18;        ///< metres
    std::vector<TerrainShapeLayer> Layers;

    /// The height share of the field at a point, metres from the centre.
    float HeightAt(float x, float z) const;

private:
    void OnAwake() override;
};

}  // namespace vantrel

namespace vantrel {

/// Gives a material shared by name its picture, colour and shader, for the map's textured surfaces.
class MaterialLook : public Component {
public:
    static void Describe(Type<MaterialLook>& type);
    std::string Material;
    std::string Texture;  ///< content path of the picture; none keeps the plain white
    Color Tint{1, 1, 1, 1};
    Vector2 Tiling{1, 1};
    bool Transparent = false;
    bool Unlit = false;

private:
    void OnAwake() override;
};

}  // namespace vantrel
