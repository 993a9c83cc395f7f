/*
 * Picks a player model by name and swaps it into the body on the copies that receive the choice.
 * Creation runs on awake: the owning copy reads the saved name and sends it through ChangeModel,
 * and the changeModel receiver restarts LoadModel, which replaces the child object and raises
 * OnModelLoaded. A delayed setDefaultModel covers a copy that gets no name, and LoadModel cancels
 * it as its first step. ModelController_ZombieMode replaces Creation with a random pick by role
 * and sets up no such fallback.
 */
#include "game/player/ModelController.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/core/SharedRecords.h"
#include "game/player/ModelInfo.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"
#include "game/player/RecordFields.h"

namespace vantrel {

template <>
struct FieldTraits<ModelOfPlayer> : LinkedRecordTraits<ModelOfPlayer> {};
template <>
std::vector<RecordMember<ModelOfPlayer>> LinkedRecordTraits<ModelOfPlayer>::Members() {
    return {Member("Name", &ModelOfPlayer::Name),
            Member("SaveName", &ModelOfPlayer::SaveName),
            Member("ResourceName", &ModelOfPlayer::ResourceName),
            Member("RagdollResource", &ModelOfPlayer::RagdollResource),
            Member("Gender", &ModelOfPlayer::Gender),
            Member("LocalPosition", &ModelOfPlayer::LocalPosition)};
}

void ModelController::Describe(Type<ModelController>& type) {
    type.Field("Models", &ModelController::Models);
    type.Field("ModelParrent", &ModelController::ModelParrent).Required();
    type.Field("ModelCenter", &ModelController::ModelCenter);
    type.Field("AddPosition", &ModelController::AddPosition);
    type.Field("VView", &ModelController::VView);
    type.State("ModelIsLoaded", &ModelController::ModelIsLoaded);
    type.State("hasAnimator", &ModelController::hasAnimator);
    type.State("LastModel", &ModelController::LastModel);
    type.Rpc<&ModelController::changeModel>("changeModel");
}

const TypeInfo& ModelController::thisType() const {
    return TypeRegistry::Of<ModelController>();
}

bool ModelController::Mine() const {
    return ViewIsMine(VView.Get());
}

void ModelController::OnAwake() {
    Creation();
}

void ModelController::Creation() {
    // Scheduled before the owner check, so a body whose owner's choice never arrives still gets
    // the first model after the delay.
    CallAfter(5, &ModelController::setDefaultModel);
    if (!Mine()) return;
    instance = this;
    std::string saved = "Default";
    // The name stays "Default" without a live save or a stored model item; if no entry has that
    // SaveName, LoadModel falls back to the first one.
    if (SaveData* save = SaveData::Live())
        if (Item item = save->Inventory.Misc_PlayerModel()) saved = item->ItemName;
    ChangeModel(saved);
}

// Loads nothing itself: the target takes in the sender, whose own figure changes through
// changeModel like the others.
void ModelController::ChangeModel(const std::string& model) {
    SendRpc<&ModelController::changeModel>(VView.Get(), thisType(), *this, RpcTarget::AllBuffered, model);
    Log::Info("Setting model to {}", model);
}

// Restarting drops a load still waiting at one of its co_await points, so of two quick choices the
// later one wins.
void ModelController::changeModel(std::string modelName) {
    RestartRoutine(&ModelController::LoadModel, std::move(modelName));
}

void ModelController::setDefaultModel() {
    if (!Models.empty()) changeModel(Models[0].SaveName);
}

// Takes the name by value because the routine goes on after its caller has returned.
Routine ModelController::LoadModel(std::string name) {
    CancelCall(&ModelController::setDefaultModel);
    if (Models.empty()) co_return;
    const ModelOfPlayer* entry = nullptr;
    // There is no break, so of two entries with the same SaveName the last one is used.
    for (const ModelOfPlayer& m : Models)
        if (m.SaveName == name) entry = &m;
    // An unknown name shows the first model on each copy, but only the owner rewrites its profile,
    // so the bad name is not sent again from there.
    if (!entry) {
        entry = &Models[0];
        Log::Error("Wrong model name *{}*", name);
        if (Mine())
            if (SaveData* save = SaveData::Live())
                save->Inventory.SetMisc_PlayerModel(
                    std::make_shared<ItemInInventory>(ItemCategory::PlayerModel, "Default", "Standard"));
    }
    // A copy, since entry points into Models and would dangle if the list were changed while the
    // routine waits.
    const ModelOfPlayer chosen = *entry;
    // Loading takes at least a frame, as an asynchronous load would.
    co_await NextFrame();
    SceneObject* prototype = Resources::LoadTemplate(chosen.ResourceName);
    if (!prototype) {
        Log::Error("Player model template '{}' is missing", chosen.ResourceName);
        co_return;
    }
    // Reached only once the template was found, so a missing one leaves the old figure in place.
    if (LoadedModel) Runtime::Get().Destroy(*LoadedModel);
    LastModel = chosen;
    Transform* parent = ModelParrent ? ModelParrent.Get() : &GetTransform();
    SceneObject& model = Runtime::Get().Instantiate(*prototype, parent);
    LoadedModel = &model;
    ModelTransform = &model.GetTransform();
    // Only the owner's copy is shifted: LocalPosition (0, 0, 0) with the default AddPosition gives
    // (0, 0, -0.3) there and (0, 0, 0) elsewhere.
    ModelTransform->SetLocalPosition(chosen.LocalPosition + (Mine() ? AddPosition : Vector3{}));
    ModelTransform->SetLocalRotation(Quaternion::Identity());
    ModelAnimator = model.GetComponentInChildren<Animator>(true);
    ModelInfo = model.GetComponentInChildren<vantrel::ModelInfo>(true);
    // Raised once the links above point at the new model, so a listener may read them;
    // ModelIsLoaded follows at the end of the frame.
    OnModelLoaded.Raise(&model, ModelAnimator.Get(), chosen.Gender);
    hasAnimator = true;
    co_await EndOfFrame();
    ModelIsLoaded = true;
}

void ModelController_ZombieMode::Describe(Type<ModelController_ZombieMode>& type) {
    type.Base<ModelController>();
    type.Field("ZombiePlayerModels", &ModelController_ZombieMode::ZombiePlayerModels);
    type.Field("HumanPlayerModels", &ModelController_ZombieMode::HumanPlayerModels);
}

const TypeInfo& ModelController_ZombieMode::thisType() const {
    return TypeRegistry::Of<ModelController_ZombieMode>();
}

void ModelController_ZombieMode::Creation() {
    if (!Mine()) return;
    instance = this;
    const RoleInfo* role = PlayerServices::RoleOf(PlayerServices::LocalPlayer());
    // A player without a role counts as human.
    const std::vector<std::string>& list =
        role && role->Name == "Zombie" ? ZombiePlayerModels : HumanPlayerModels;
    if (list.empty()) return;
    // Range has to leave out its upper bound here: three entries give the call 0 and 3, and only
    // 0, 1 and 2 are valid indexes.
    ChangeModel(list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))]);
}

}  // namespace vantrel
