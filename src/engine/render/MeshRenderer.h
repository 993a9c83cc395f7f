#pragma once
// Draws a generated shape or a given mesh at its object's pose.
#include <memory>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Mesh;
class Material;

/// The generated shapes a renderer can name.
enum class ShapeKind : uint8_t { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Wedge, Torus };

/// A mesh with a material. The material is shared until GetMaterial() asks for the renderer's own copy.
class MeshRenderer : public Component {
public:
    static void Describe(Type<MeshRenderer>& type);

    void SetShape(ShapeKind shape, Vector3 size = {1, 1, 1});
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& GetMesh();
    /// The shared material; changing it changes every renderer that shares it.
    const std::shared_ptr<Material>& SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Shares the game's material of that name; kept in copies.
    void UseNamedMaterial(const std::string& name);
    /// An own material of that colour; kept in copies.
    void SetColor(Color color);
    /// This renderer's own copy, made on first use.
    Material& GetMaterial();
    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    /// Casts a shadow but is not drawn.
    bool ShadowOnly() const { return shadowOnly_; }
    void SetShadowOnly(bool on) { shadowOnly_ = on; }
    /// Hidden by its level-of-detail group for the current camera.
    void SetLodHidden(bool hidden) { lodHidden_ = hidden; }
    bool LodHidden() const { return lodHidden_; }
    /// World bounds at the current pose.
    Bounds WorldBounds();
    /// A material shared by name across the game ("Grass", "PortalBlue"); made white on first use.
    static std::shared_ptr<Material> NamedMaterial(const std::string& name);

private:
    void OnAwake() override;
    ShapeKind shape_ = ShapeKind::None;
    Vector3 size_{1, 1, 1};
    Color color_{1, 1, 1, 1};
    std::string materialName_;
    bool castShadows_ = true, shadowOnly_ = false, ownMaterial_ = false, lodHidden_ = false;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace vantrel
