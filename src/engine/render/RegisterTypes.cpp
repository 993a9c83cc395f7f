#include "engine/render/RegisterTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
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
