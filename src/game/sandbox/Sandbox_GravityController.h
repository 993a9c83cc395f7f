#pragma once
// The map's gravity and walk rule, which the player body reads every step.
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

enum class MapWalkMode : int32_t { Walk = 0, Fly = 1 };

/// The map's gravity singleton; applied as the physics gravity when it is created.
class Sandbox_GravityController : public Component {
public:
    static void Describe(Type<Sandbox_GravityController>& type);
    static inline Ref<Sandbox_GravityController> instance;

    Vector3 GravityVector{0, -9.81f, 0};
    vantrel::MapWalkMode MapWalkMode = vantrel::MapWalkMode::Walk;

private:
    void OnAwake() override;
};

}  // namespace vantrel
