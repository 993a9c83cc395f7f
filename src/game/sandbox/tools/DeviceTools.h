#pragma once
// The tool guns that place devices, at the crosshair hit or just ahead, and the wire tool that opens
// the wire menu for one of the player's own devices.
#include <string>

#include "game/sandbox/tools/SandboxTools.h"

namespace vantrel {

class Wire_WireControl;

/// Places a device at the crosshair, standing out of the surface, welded to an own prop it hit.
class SpawnAtHitTool : public SandboxToolBase {
public:
    static void Describe(Type<SpawnAtHitTool>& type);
    /// The rotation of a device placed on a surface with that normal: its up axis along the normal.
    static Quaternion SurfaceRotation(Vector3 normal);

protected:
    void Shoot() override;
    virtual std::string PrefabName() = 0;
    /// Whether the device is welded to the prop it was shot at.
    virtual bool Welds() const { return true; }
    /// Hands the page's settings to the new device; `hitPart` is none on bare ground.
    virtual void Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3 hitPoint) = 0;
};

class WeaponButton_Tool : public SpawnAtHitTool {
public:
    static void Describe(Type<WeaponButton_Tool>& type);

protected:
    std::string PrefabName() override;
    void Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3 hitPoint) override;
};

class WeaponTruster_Tool : public SpawnAtHitTool {
public:
    static void Describe(Type<WeaponTruster_Tool>& type);
    std::string TrusterPrefabName = "sandbox/devices/Truster";

protected:
    std::string PrefabName() override { return TrusterPrefabName; }
    void Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3 hitPoint) override;
};

class WeaponDynamite_Tool : public SpawnAtHitTool {
public:
    static void Describe(Type<WeaponDynamite_Tool>& type);
    std::string DynamitePrefabName = "sandbox/devices/Dynamite";

protected:
    std::string PrefabName() override { return DynamitePrefabName; }
    void Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3 hitPoint) override;
};

/// Ties a balloon to the prop part it was shot at, or to the point on bare ground.
class WeaponBalloons_Tool : public SpawnAtHitTool {
public:
    static void Describe(Type<WeaponBalloons_Tool>& type);
    std::string BalloonPrefabName = "sandbox/devices/Balloon";

protected:
    std::string PrefabName() override { return BalloonPrefabName; }
    bool Welds() const override { return false; }
    void Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3 hitPoint) override;
};

/// Places a device ahead of the camera, whatever the crosshair shows.
class SpawnAheadTool : public SandboxToolBase {
public:
    static void Describe(Type<SpawnAheadTool>& type);
    std::string PrefabName;

protected:
    void Shoot() override;
    /// How far ahead of the camera the device appears.
    virtual float Ahead() const { return 1; }
    virtual void Prepare(SceneObject& device) = 0;
};

/// A trigger volume, two units ahead.
class WeaponTrigger_Tool : public SpawnAheadTool {
public:
    static void Describe(Type<WeaponTrigger_Tool>& type);

protected:
    float Ahead() const override { return 2; }
    void Prepare(SceneObject& device) override;
};
class WeaponCamera_Tool : public SpawnAheadTool {
public:
    static void Describe(Type<WeaponCamera_Tool>& type);

protected:
    void Prepare(SceneObject& device) override;
};
class WeaponCameraMonitor_Tool : public SpawnAheadTool {
public:
    static void Describe(Type<WeaponCameraMonitor_Tool>& type);

protected:
    void Prepare(SceneObject& device) override;
};
class WeaponTextMonitor_Tool : public SpawnAheadTool {
public:
    static void Describe(Type<WeaponTextMonitor_Tool>& type);

protected:
    void Prepare(SceneObject& device) override;
};

/// Opens the wire menu for an own device under the crosshair.
class WeaponWire_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponWire_Tool>& type);
    Ref<Wire_WireControl> WireControl;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Shoot() override;
};

}  // namespace vantrel
