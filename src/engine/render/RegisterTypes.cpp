/*
 * Makes the drawing components loadable from content: it names the enum values that content may
 * use, adds the component types to the registry and gives the Builder three shorthand keys. The
 * keys share one helper that finds or adds the object's MeshRenderer, so they act on a single
 * renderer whichever of them comes first.
 */
#include "engine/render/RegisterTypes.h"

#include "engine/content/Builder.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"

namespace vantrel {

namespace render {

void RegisterTypes(TypeRegistry& registry) {
    DescribeEnum<ShapeKind>({{"none", ShapeKind::None},
                             {"box", ShapeKind::Box},
                             {"roundedBox", ShapeKind::RoundedBox},
                             {"sphere", ShapeKind::Sphere},
                             {"capsule", ShapeKind::Capsule},
                             {"cylinder", ShapeKind::Cylinder},
                             {"cone", ShapeKind::Cone},
                             {"wedge", ShapeKind::Wedge},
                             {"torus", ShapeKind::Torus}});
    DescribeEnum<ClearMode>({{"Sky", ClearMode::Sky},
                             {"SolidColor", ClearMode::SolidColor},
                             {"DepthOnly", ClearMode::DepthOnly},
                             {"Nothing", ClearMode::Nothing}});
    DescribeEnum<Light::Kind>({{"Directional", Light::Kind::Directional}, {"Point", Light::Kind::Point}});
    registry.Add<MeshRenderer>();
    // "mesh: box", "material: Grass" and "color: [r, g, b]" on an object give it a renderer.
    auto renderer = [](SceneObject& o) -> MeshRenderer& {
        auto* r = o.GetComponent<MeshRenderer>();
        // Looks before adding, because an object with both a mesh and a color key would otherwise
        // end up with two renderers.
        return r ? *r : o.AddComponent<MeshRenderer>();
    };
    Builder::AddShorthand("mesh", [renderer](SceneObject& o, const ContentNode& value, LoadContext& ctx) {
        ShapeKind shape = ShapeKind::None;
        // The renderer is fetched only after the value has loaded, so a shape that fails to load
        // adds no component to the object.
        if (FieldTraits<ShapeKind>::Load(value, shape, ctx)) renderer(o).SetShape(shape);
    });
    Builder::AddShorthand("material", [renderer](SceneObject& o, const ContentNode& value, LoadContext& ctx) {
        // A list, a map or an empty string is reported here and leaves the object as it was.
        if (!value.IsScalar() || value.scalar.empty()) return ctx.Error(value, "expected a material's name");
        renderer(o).UseNamedMaterial(value.scalar);
    });
    Builder::AddShorthand("color", [renderer](SceneObject& o, const ContentNode& value, LoadContext& ctx) {
        Color c;
        if (FieldText::LoadColor(value, c, ctx)) renderer(o).SetColor(c);
    });
    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<LineRenderer>();
    registry.Add<TrailRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<LodGroup>();
    registry.Add<Terrain>();
}

}  // namespace render
}  // namespace vantrel
