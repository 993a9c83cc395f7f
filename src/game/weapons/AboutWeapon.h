#pragma once
// The parts of a weapon model that other code reaches: muzzle, shell and flame effects, renderers.
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class ParticleSystem;

/// Parts of a weapon model; hides its muzzle at creation.
class AboutWeapon : public Component {
public:
    static void Describe(Type<AboutWeapon>& type);

    Ref<ParticleSystem> Shell;
    Ref<ParticleSystem> MuzzleParticle;
    Ref<SceneObject> Muzzle;
    std::vector<Ref<SceneObject>> WeaponRenderer;

private:
    void OnAwake() override;
};

}  // namespace vantrel
