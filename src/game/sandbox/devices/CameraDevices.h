#pragma once
// The sandbox's camera, the monitor that shows the picture of the camera wired to it, and the text
// monitor that shows the text it was placed with.
#include <string>

#include "game/sandbox/devices/Sandbox_Wire.h"

namespace vantrel {

class Camera;
class MeshRenderer;
class QMenu_Tool_Camera;
class QMenu_Tool_CameraMonitor;
class QMenu_Tool_TextMonitor;
class Texture;
class WorldText;

/// Films what lies before it into its own small picture, on every peer.
class CameraController : public Sandbox_Wire {
public:
    static void Describe(Type<CameraController>& type);
    const TypeInfo& thisType() const override;

    Ref<SceneObject> All;
    Ref<Camera> RenderCamera;

    std::string CameraGUID() const { return GUID(); }
    /// The picture materials show; none before it was prepared.
    std::shared_ptr<Texture> RenderTexture() const;
    void Prepare(const QMenu_Tool_Camera& page);
    void Prepare();
    void syncPrepare();

private:
    void OnAwake() override;
};

/// Shows the picture of the camera at the end of its input socket.
class CameraMonitorController : public Sandbox_Wire {
public:
    static void Describe(Type<CameraMonitorController>& type);
    const TypeInfo& thisType() const override;

    Ref<SceneObject> All;
    Ref<MeshRenderer> DisplayRenderer;
    Color DefaultColor{0.08f, 0.09f, 0.12f, 1};
    bool ConnectedBefore = false;
    bool ShowsPicture = false;  ///< the screen shows a camera's picture

    /// The prop at the end of input socket 0, looked up again when the GUID changed or it is gone.
    PropSynchronizer* TargetProp();
    void Prepare(const QMenu_Tool_CameraMonitor& page);
    void Prepare();
    void syncPrepare();
    /// Refreshes the screen from the wiring, on every copy.
    void SyncRequestUpdateWires() override;

private:
    void OnAwake() override;
    std::string cachedGUID;
    Ref<PropSynchronizer> cachedTargetProp;
};

/// Shows a fixed text for its whole life; wires change nothing on it.
class TextMonitorController : public Sandbox_Wire {
public:
    static void Describe(Type<TextMonitorController>& type);
    const TypeInfo& thisType() const override;

    std::string TextData;
    Ref<SceneObject> All;
    Ref<WorldText> Text;

    void Prepare(const QMenu_Tool_TextMonitor& page);
    void Prepare(const std::string& textData);
    void syncPrepare(std::string textData);
    void SyncRequestUpdateWires() override {}

private:
    void OnAwake() override;
};

}  // namespace vantrel
