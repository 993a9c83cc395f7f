#pragma once
// The chosen hat and trail of a player, shown on that player's body on every peer.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class ModelController;
class Transform;
class VantrelSyncView;
class LineRenderer;
class Animator;
class WeaponSwitcher;

/// Shows the owner's hat and trail on every copy of the body.
class SyncItems : public Component {
public:
    static void Describe(Type<SyncItems>& type);
    static const TypeInfo& thisType();

    /// Receiver of "SyncItemData".
    void SyncItemData(std::string trail, std::string hat);
    void HideHat();
    void ShowHat();
    void ModelLoaded(SceneObject* model, Animator* animator, Gender gender);

    /// The packaged hat (or trail) template of exactly that item name; none for anything else.
    static SceneObject* FindItemTemplate(const std::string& folder, const std::string& name);

    std::string Trail = "None";
    std::string Hat = "None";
    Ref<ModelController> Model;
    Ref<Transform> TrailParrent;
    Ref<VantrelSyncView> VView;
    Ref<SceneObject> TrailObject;
    Ref<SceneObject> HatObject;
    bool ModelWasLoaded = false;
    bool LastHidedHat = false;
    std::vector<Ref<SceneObject>> SetLayersHat;

private:
    void OnAwake() override;
    void OnStart() override;
    bool Mine() const;
    Routine Load(std::string trail, std::string hat);
};

/// One stored point of a trail.
struct TrailVertex {
    Vector3 position;
    float Time = 0;
};

/// Draws a short-lived line behind a moving point.
class TrailController : public Component {
public:
    static void Describe(Type<TrailController>& type);
    Ref<LineRenderer> Trail;
    Ref<Transform> tr;
    std::vector<TrailVertex> PositionList;
    Vector3 currentPosition, beforePosition;
    float dist = 0;
    float MaxDistance = 0.1f;
    float LifeTime = 1;

private:
    void OnUpdate() override;
};

/// The rotating trail preview of the appearance menu.
class TrailPreview : public Component {
public:
    static void Describe(Type<TrailPreview>& type);
    Ref<Transform> tr;
    Ref<WeaponSwitcher> Switcher;
    float radius = 1;
    Ref<Transform> center;
    float radiusSpeed = 1;
    float rotationSpeed = 90;
    Vector3 axis{0, 1, 0};

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Hides an object on the owner's copy only (isMine true) or on the other copies only (false).
class DisableByMine : public Component {
public:
    static void Describe(Type<DisableByMine>& type);
    bool isMine = false;
    Ref<VantrelSyncView> VView;
    Ref<SceneObject> Target;

private:
    void OnStart() override;
};

}  // namespace vantrel
