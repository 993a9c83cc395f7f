#pragma once
// The visible figure of a body: one of several player models, chosen by the owner and loaded on every copy.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class Transform;
class Animator;
class ModelInfo;
class VantrelSyncView;

/// One player model of the designers' list.
struct ModelOfPlayer {
    std::string Name;
    /// Stored in the profile and sent over the network.
    std::string SaveName;
    std::string ResourceName;
    std::string RagdollResource;
    vantrel::Gender Gender = vantrel::Gender::Man;
    Vector3 LocalPosition;
};

/// Loads the body's model as a child and tells the body's parts.
class ModelController : public Component {
public:
    static void Describe(Type<ModelController>& type);
    virtual const TypeInfo& thisType() const;
    static inline Ref<ModelController> instance;

    /// Owner side: every copy loads that model.
    void ChangeModel(const std::string& model);
    /// Receiver of "changeModel".
    void changeModel(std::string modelName);

    std::vector<ModelOfPlayer> Models;
    Ref<Transform> ModelParrent;
    Ref<Transform> ModelCenter;
    Vector3 AddPosition{0, 0, -0.3f};
    ModelOfPlayer LastModel;
    Ref<SceneObject> LoadedModel;
    Ref<Transform> ModelTransform;
    Ref<Animator> ModelAnimator;
    Ref<vantrel::ModelInfo> ModelInfo;
    bool hasAnimator = false;
    bool ModelIsLoaded = false;
    Ref<VantrelSyncView> VView;
    /// (model, animator, gender); a listener that throws is logged.
    Event<SceneObject*, Animator*, Gender> OnModelLoaded;

protected:
    void OnAwake() override;
    virtual void Creation();
    bool Mine() const;

private:
    void setDefaultModel();
    Routine LoadModel(std::string name);
};

/// The zombie mode's model choice: a zombie for the "Zombie" role, a human otherwise.
class ModelController_ZombieMode : public ModelController {
public:
    static void Describe(Type<ModelController_ZombieMode>& type);
    const TypeInfo& thisType() const override;
    std::vector<std::string> ZombiePlayerModels;
    std::vector<std::string> HumanPlayerModels;

protected:
    void Creation() override;
};

}  // namespace vantrel
