#pragma once
// Markers over points of the world on the owner's screen: the player radar bought in the role shop
// and the radar that follows a DNA trace. Both share one marker pool and one way of placing.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class PersonController;
class PlayerHealth;
class RectTransform;
class Transform;
class VantrelSyncView;
class WeaponDNAWorker;

/// One marker of the pool.
struct RadarUIReady {
    Ref<Label> txt;
    Ref<SceneObject> All;
    Ref<RectTransform> Rect;
};

/// The marker pool and the placing that the radars share; works on the body's owner only.
class RadarMarkers : public Component {
public:
    static void Describe(Type<RadarMarkers>& type);

    std::vector<RadarUIReady> Radars;
    /// The marker template: an inactive object copied for each marker.
    Ref<SceneObject> ReadyRadar;
    Ref<Transform> Parent;
    Ref<VantrelSyncView> VView;
    Ref<PersonController> Person;
    Ref<PlayerHealth> Health;
    Ref<Transform> myPlayer;
    /// Screen pixels per interface unit.
    Vector2 Scrn{1, 1};
    Vector3 pos{};

    /// Grows the pool by `howmuch` markers.
    void AddNewRadar(int howmuch);
    /// Puts marker `i` over the world point; shown only while the point is in front of the camera.
    /// False when there is no camera to project with.
    bool Place(std::size_t i, Vector3 world);
    /// Hides the shown markers from index `from` on.
    void HideFrom(std::size_t from);
    /// Grows the pool to `count` markers; true when it had to, which ends that frame's work.
    bool Grow(std::size_t count);
    std::size_t Shown() const;

protected:
    /// Whether the marker's text is a child's (the DNA and bomb markers) rather than its own.
    virtual bool TextInChild() const { return true; }
    /// False when the body is not the local player's: the radar then stays off.
    bool StartOnOwner(int poolSize);
};

/// The player radar: a snapshot of where the other bodies stand every 20 s, with live distances.
class UIRadar : public RadarMarkers {
public:
    static void Describe(Type<UIRadar>& type);

    struct UIRadarContainer {
        Vector3 position;
        Color Team;
    };
    std::vector<UIRadarContainer> LastPositions;
    Vector3 myPlayerPos{};
    float UpdateEvery = 20;  // seconds

    void DoUpdate();

protected:
    bool TextInChild() const override { return false; }

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

/// The DNA radar: one marker over the point the DNA worker hands it, hidden while no trace is held.
class UI_DNA_Radar : public RadarMarkers {
public:
    static void Describe(Type<UI_DNA_Radar>& type);

    struct UI_DNARadarContainer {
        Vector3 position;
    };
    std::vector<UI_DNARadarContainer> LastPositions;
    Ref<WeaponDNAWorker> DNAWorker;

    void DoUpdate(Vector3 point);

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace vantrel
