/*
 * Gives an object its mesh and material, sharing both where possible. A shape kind and size lead
 * to a cached mesh, while a mesh set directly replaces the shape. Materials are shared by name
 * until GetMaterial is called, which swaps in a private copy; methods that change one renderer's
 * look must go through it.
 */
#include "engine/render/MeshRenderer.h"

#include <map>
#include <tuple>

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// Equal shapes share one mesh, so that the renderer can draw them in one instanced call.
std::shared_ptr<Mesh> ShapeMesh(ShapeKind shape, Vector3 s) {
    // Weak pointers let a mesh go with its last user. The context id in the key keeps a new window
    // from receiving buffers of an old one.
    static std::map<std::tuple<int, float, float, float, uint64_t>, std::weak_ptr<Mesh>> cache;
    auto key = std::make_tuple(int(shape), s.x, s.y, s.z, Window::ContextId());
    if (auto found = cache[key].lock()) return found;
    MeshData data;
    switch (shape) {
        case ShapeKind::None:
            return nullptr;
        case ShapeKind::Box:
            data = Shapes::Box(s);
            break;
        case ShapeKind::RoundedBox:
            // The corner radius is 15% of the shortest side: 0.15 for a box of 2 by 1 by 4.
            data = Shapes::RoundedBox(s, 0.15f * std::min({s.x, s.y, s.z}), 3);
            break;
        case ShapeKind::Sphere:
            data = Shapes::Sphere(0.5f * s.x);
            break;
        // A capsule and a cylinder of size 1 are one unit wide and two tall.
        case ShapeKind::Capsule:
            data = Shapes::Capsule(0.5f * s.x, 2 * s.y);
            break;
        case ShapeKind::Cylinder:
            data = Shapes::Cylinder(0.5f * s.x, 2 * s.y);
            break;
        case ShapeKind::Cone:
            data = Shapes::Cone(0.5f * s.x, s.y);
            break;
        case ShapeKind::Wedge:
            data = Shapes::Wedge(s);
            break;
        case ShapeKind::Torus:
            data = Shapes::Torus(0.5f * s.x, 0.5f * s.y * 0.3f);
            break;
    }
    auto mesh = Mesh::Create(data);
    cache[key] = mesh;
    return mesh;
}

}  // namespace

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Field("Shape", &MeshRenderer::shape_);
    type.Field("Size", &MeshRenderer::size_);
    type.Field("Color", &MeshRenderer::color_);
    type.Field("Material", &MeshRenderer::materialName_);
    type.Field("CastShadows", &MeshRenderer::castShadows_);
    type.Field("ShadowOnly", &MeshRenderer::shadowOnly_);
}

std::shared_ptr<Material> MeshRenderer::NamedMaterial(const std::string& name) {
    // Held for the rest of the program, so a name leads to the same material each time and a
    // change to it shows on every renderer sharing it.
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) m = std::make_shared<Material>(name);
    return m;
}

void MeshRenderer::OnAwake() {
    if (!mesh_ && shape_ != ShapeKind::None) mesh_ = ShapeMesh(shape_, size_);
    // A material set before awake wins, then the name, then a colour other than white. Plain white
    // stays without one until SharedMaterial supplies the default.
    if (!material_) {
        if (!materialName_.empty()) {
            material_ = NamedMaterial(materialName_);
        } else if (!(color_ == Color::White())) {
            material_ = std::make_shared<Material>();
            material_->SetColor(color_);
            ownMaterial_ = true;
        }
    }
}

void MeshRenderer::SetShape(ShapeKind shape, Vector3 size) {
    shape_ = shape;
    size_ = size;
    mesh_ = ShapeMesh(shape, size);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Clearing the shape stops GetMesh from putting a generated mesh in place of this one.
    shape_ = ShapeKind::None;
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
    // A mesh made without a context (headless) is rebuilt once one exists.
    if (shape_ != ShapeKind::None && (!mesh_ || (Window::ContextId() && !mesh_->Current())))
        mesh_ = ShapeMesh(shape_, size_);
    return mesh_;
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() {
    if (!material_) material_ = NamedMaterial("Default");
    return material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Forgetting ownership makes the next GetMaterial copy again, so the shared material is not
    // edited in place.
    ownMaterial_ = false;
}

void MeshRenderer::UseNamedMaterial(const std::string& name) {
    materialName_ = name;
    SetSharedMaterial(NamedMaterial(name));
}

void MeshRenderer::SetColor(Color color) {
    color_ = color;
    materialName_.clear();
    // The private copy keeps the new colour off other renderers using the same material.
    GetMaterial().SetColor(color);
}

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial_) {
        // Copies just once: later calls return the same material, so edits add up.
        material_ = SharedMaterial()->Copy();
        ownMaterial_ = true;
    }
    return *material_;
}

Bounds MeshRenderer::WorldBounds() {
    const auto& mesh = GetMesh();
    // Without a mesh the box shrinks to a point at the object's position.
    if (!mesh) return {GetTransform().Position(), GetTransform().Position()};
    return TransformBounds(mesh->LocalBounds(), GetTransform().LocalToWorld());
}

}  // namespace vantrel
