#pragma once
// The one way between the menu, the maps and the editor: a caller states what it wants here and the
// loading scene "Connection" carries it out.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

enum class SceneTarget : int32_t {
    None = 0,
    LocalScene = 1,
    GameScene = 2,
    EditorScene = 3,
    LevelEditorScene = 4,
    Disconnect = 5,
    SceneFromFolder = 6
};

/// The static scene-change request; it outlives scenes.
class SceneLoadingManager : public Component {
public:
    static void Describe(Type<SceneLoadingManager>& type);

    static inline Ref<SceneLoadingManager> Instance;
    static inline SceneTarget CurrentTarget = SceneTarget::None;
    static inline std::string NextLoadSceneName;
    static inline std::string NextSceneFolder;
    /// The global name of the map being loaded, for the loading picture.
    static inline std::string MapName;
    static inline std::string DownloadMapInfo;
    /// A change is in progress: set by every request, cleared when the load completes.
    static inline bool NewMap = false;

    static void LoadLocalScene(const std::string& nextScene);
    static void LoadLocalScene(const std::string& mapName, const std::string& nextScene);
    static void LoadWorkshopScene(const std::string& emptySceneName, const std::string& mapName,
                                  const std::string& downloadInfo);
    static void LoadLevelEditorScene(const std::string& emptySceneName, const std::string& mapName,
                                     const std::string& downloadInfo);
    /// Back to the menu, leaving the room on the way.
    static void Disconnection();
    static void LoadSceneFromFolder(const std::string& emptySceneName, const std::string& scenePath);

    /// For buttons: a local scene by name, and the way back to the menu out of a room.
    void LoadLocal(const std::string& nextScene) { LoadLocalScene(nextScene); }
    void Disconnect() { Disconnection(); }

private:
    void OnAwake() override;
    static void Request(SceneTarget target, std::string scene, std::string map, std::string download,
                        std::string folder);
};

}  // namespace vantrel
