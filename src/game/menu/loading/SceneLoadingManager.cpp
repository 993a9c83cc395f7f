/*
 * Records which scene is wanted in static fields and then opens the loading scene "Connection",
 * whose controller reads them. The public loaders differ only in the target and the strings they
 * fill in; they all end in Request.
 */
#include "game/menu/loading/SceneLoadingManager.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

void SceneLoadingManager::Describe(Type<SceneLoadingManager>& type) {
    // The public names differ from the methods bound to them: the static loaders are wrapped by
    // members, and LoadLocalScene itself is overloaded.
    type.Action("LoadLocalScene", &SceneLoadingManager::LoadLocal);
    type.Action("Disconnection", &SceneLoadingManager::Disconnect);
}

void SceneLoadingManager::OnAwake() {
    Instance = this;
}

// The strings come by value, so a caller may even pass one of the static fields below: its copy
// exists before that field is overwritten.
void SceneLoadingManager::Request(SceneTarget target, std::string scene, std::string map,
                                  std::string download, std::string folder) {
    // Each request writes all the fields, with empty strings for what it does not use. A return to
    // the menu after a map therefore leaves no old map name behind.
    CurrentTarget = target;
    NextLoadSceneName = std::move(scene);
    MapName = std::move(map);
    DownloadMapInfo = std::move(download);
    NextSceneFolder = std::move(folder);
    NewMap = true;
    // Comes last, so that the loading scene finds the complete request.
    Runtime::Get().LoadScene("Connection");
}

void SceneLoadingManager::LoadLocalScene(const std::string& nextScene) {
    Log::Debug("Load Local scene: {}", nextScene);
    Request(SceneTarget::LocalScene, nextScene, {}, {}, {});
}

// The map name comes first and the scene second, both plain strings, so swapped arguments would
// still compile.
void SceneLoadingManager::LoadLocalScene(const std::string& mapName, const std::string& nextScene) {
    Log::Debug("Load Local scene 2: {}", nextScene);
    Request(SceneTarget::GameScene, nextScene, mapName, {}, {});
}

void SceneLoadingManager::LoadWorkshopScene(const std::string& emptySceneName, const std::string& mapName,
                                            const std::string& downloadInfo) {
    Log::Debug("Load Workshop scene: {}", mapName);
    Request(SceneTarget::EditorScene, emptySceneName, mapName, downloadInfo, {});
}

void SceneLoadingManager::LoadLevelEditorScene(const std::string& emptySceneName, const std::string& mapName,
                                               const std::string& downloadInfo) {
    Log::Debug("Load LevelEditor scene: {}", mapName);
    Request(SceneTarget::LevelEditorScene, emptySceneName, mapName, downloadInfo, {});
}

void SceneLoadingManager::Disconnection() {
    Log::Debug("Load Disconnection scene");
    Request(SceneTarget::Disconnect, "Menu", {}, {}, {});
}

void SceneLoadingManager::LoadSceneFromFolder(const std::string& emptySceneName,
                                              const std::string& scenePath) {
    Log::Debug("Load Scene From Folder{}", scenePath);
    Request(SceneTarget::SceneFromFolder, emptySceneName, {}, {}, scenePath);
}

}  // namespace vantrel
