#pragma once
// The attach points of a player model and the switches that hide it from its owner's own camera.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Transform;
class MeshRenderer;
class VantrelSyncView;

/// A weapon-specific attach point.
struct OtherAttach {
    std::string Weapon;
    uint64_t sum = 0;
    Ref<Transform> Target;
};

/// On each model template: where hats and weapons go, the head, and what hides the model.
class ModelInfo : public Component {
public:
    static void Describe(Type<ModelInfo>& type);

    void ShowModel();
    void HideModel();
    /// Every renderer casts shadows only; layers unchanged.
    void ModelToShadows();

    Ref<Transform> HatAttachPoint, LeftHand, RightHand, RifleCenter, PistolCenter, GrenadeCenter, KnifeCenter,
        HeadPoint;
    std::vector<OtherAttach> Others;
    std::vector<Ref<SceneObject>> SetLayers;
    std::vector<Ref<MeshRenderer>> Renderers;
    Ref<VantrelSyncView> View;
    bool LastHided = false;

private:
    void OnStart() override;
};

}  // namespace vantrel
