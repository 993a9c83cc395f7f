#pragma once
// Levels of detail, and terrain with named layers.
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace vantrel {

class MeshRenderer;
class Texture;
struct CameraView;

/// One level: shown while the group's screen height is above the threshold (fraction of the screen).
struct LodLevel {
    float screenRelativeHeight = 0.1f;
    std::vector<Ref<MeshRenderer>> renderers;
};

/// Shows one level of its renderers by how tall the group looks on screen; below the last level none.
class LodGroup : public Component {
public:
    static void Describe(Type<LodGroup>& type);
    void SetLevels(std::vector<LodLevel> levels);
    const std::vector<LodLevel>& Levels() const { return levels_; }
    /// Takes the bounds from the renderers at their current poses.
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    /// The level for this eye (bias from the quality settings), or -1 for none.
    int LevelFor(const CameraView& eye, float bias) const;
    /// Hides the renderers of every other level.
    void Apply(const CameraView& eye, float bias);

private:
    std::vector<LodLevel> levels_;
    Bounds bounds_;
    bool boundsSet_ = false;
};

/// A named surface of a terrain, mixed in by weight.
struct TerrainLayer {
    std::string name;
    Color color{1, 1, 1, 1};
};

/// A height field with layers painted by weight; detail settings are kept for the quality steps.
class Terrain : public Component {
public:
    static void Describe(Type<Terrain>& type);
    /// Heights 0..1, `columns` by `rows`, spanning `size` (x, height, z) centred on the object.
    void SetHeights(std::vector<float> heights, int columns, int rows, Vector3 size);
    void SetLayers(std::vector<TerrainLayer> layers);
    /// Weights of one layer, one per height sample; they are normalised per sample when painted.
    void SetWeights(const std::string& layer, std::vector<float> weights);
    int LayerIndex(const std::string& name) const;
    /// Height in metres at a world x, z (bilinear); the object's y added.
    float SampleHeight(Vector3 world) const;
    const std::vector<TerrainLayer>& Layers() const { return layers_; }
    const std::vector<float>& Heights() const { return heights_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    Vector3 Size() const { return size_; }
    /// The painted weight of one layer at one sample; 0 outside the field.
    float Weight(int layer, int column, int row) const {
        if (layer < 0 || size_t(layer) >= weights_.size() || column < 0 || row < 0 || column >= columns_ ||
            row >= rows_)
            return 0;
        return weights_[size_t(layer)][size_t(row) * size_t(columns_) + size_t(column)];
    }
    float detailObjectDensity = 1, detailObjectDistance = 60, treeDistance = 300, billboardStart = 35;
    float baseMapDistance = 250, pixelError = 200;

private:
    void OnAwake() override;
    void Rebuild();
    std::vector<float> heights_;
    int columns_ = 0, rows_ = 0;
    Vector3 size_{100, 10, 100};
    std::vector<TerrainLayer> layers_;
    std::vector<std::vector<float>> weights_;
};

}  // namespace vantrel
