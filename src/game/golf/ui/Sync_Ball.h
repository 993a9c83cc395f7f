#pragma once
// The looks of a golf ball on every peer: model, colours, hat and trail, sent once by the owner.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

class Golf_Ball_Info;
class MeshRenderer;
class LineRenderer;
class Rigidbody;
class Transform;
class VantrelSyncView;
struct TypeInfo;

/// Which copies move a loaded object's renderers to the default layer.
enum class SetLayerType : uint8_t { All = 0, Mine = 1, NotMine = 2 };

/// Shared part of the three attachers: loads a named appearance object under Parrent.
class Sync_Attach : public Component {
public:
    static void Describe(Type<Sync_Attach>& type);
    Ref<VantrelSyncView> RView;
    std::string Resource;
    Ref<Transform> Parrent;
    Ref<SceneObject> Object;
    bool SetLayerToDefault = true;
    vantrel::SetLayerType SetType = vantrel::SetLayerType::All;
    Vector3 zero;
    Quaternion identity;

    /// The appearance template for a name of that kind, or empty when the name is not one of the
    /// game's own objects of that kind.
    static std::string ResolveAppearance(const std::string& folder, const std::string& name);

protected:
    bool IsOwner() const;
    /// Replaces the attached object; none when the name does not resolve or does not load.
    SceneObject* Attach(const std::string& folder, const std::string& name);
};

/// The ball model.
class Sync_Ball : public Sync_Attach {
public:
    static void Describe(Type<Sync_Ball>& type);
    static const TypeInfo& thisType();
    Event<> OnModelSynced;
    std::vector<Ref<MeshRenderer>> Rendering;
    bool Ready = false;
    bool Started = false;

    void SyncBall(std::string SyncedObject);

private:
    void OnAwake() override;
};

/// The ball's colour slots, applied once the model is there.
class Golf_Ball_Color : public Component {
public:
    static void Describe(Type<Golf_Ball_Color>& type);
    static const TypeInfo& thisType();
    struct ColorContainer {
        Color color;
        int32_t id = 0;
    };
    Ref<VantrelSyncView> RView;
    Ref<vantrel::Sync_Ball> Sync_Ball;
    Ref<Golf_Ball_Info> Info;
    bool ColorsSynced = false;
    bool hasInfo = false;
    bool HasColor = false;
    Color SyncedColor{1, 1, 1, 1};
    std::vector<ColorContainer> ColorWaits;

    void OnModelReady();
    void RepeatSyncColor();
    void SyncColorToAll(int32_t id, Color c);
    /// "RRGGBB" or "#RRGGBB"; false for anything else.
    static bool ParseColor(const std::string& text, Color& out);
    static std::string FormatColor(Color c);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    bool Apply(int32_t id, Color c);
    bool IsOwnerView() const;
};

/// The hat, turned toward the ball's travel.
class Sync_Hat : public Sync_Attach {
public:
    static void Describe(Type<Sync_Hat>& type);
    static const TypeInfo& thisType();
    Ref<Transform> StaticParrent;
    Ref<Rigidbody> Rigid;
    Vector3 RotatableDir, NextRotatableDir, StaticDir;
    float magnitude = 0;
    Vector3 syncedHastVelocity;

    void SyncHat(std::string SyncedObject);
    void SyncHatVelocity(float x, float y, float z);

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

/// The trail behind the ball.
class Sync_Trail : public Sync_Attach {
public:
    static void Describe(Type<Sync_Trail>& type);
    static const TypeInfo& thisType();
    float WidthScale = 0.2f;
    std::string spawnObject;

    void SyncTrail(std::string SyncedObject);

private:
    void OnStart() override;
};

/// Tints a trail like the ball it follows.
class ColorTrailLikeBall : public Component {
public:
    static void Describe(Type<ColorTrailLikeBall>& type);
    Ref<Transform> tr;
    std::vector<Ref<MeshRenderer>> Renders;
    std::vector<Ref<LineRenderer>> Ribbons;
    Ref<Golf_Ball_Color> col;

private:
    void OnAwake() override;
    void OnUpdate() override;
    bool done_ = false;
};

}  // namespace vantrel
