#pragma once
// The loading scene "Connection": it empties the caches, leaves the room for a disconnect, raises the
// ready flag, shows the room and map with a picture and loads the wanted scene with a progress bar.
// Beside it, a rotating tip and the stored shader level.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"
#include "game/menu/loading/SceneLoadingManager.h"

namespace vantrel {

class AsyncOperation;
class GamemodeDB;
class Label;
class Panel;
class SceneObject;
class Texture;
class Translator;

/// The controller of the loading scene.
class LoadingManager : public Component {
public:
    static void Describe(Type<LoadingManager>& type);

    Ref<SceneObject> LoadingPanel;
    Ref<Label> ServerName, GamemodeName, MapName;
    /// A progress bar through its fill amount, 0..1.
    Ref<Panel> Loading;
    Ref<Panel> Background;
    GamemodeDB* CurrentGamemode = nullptr;
    bool TargetMapInstalled = false;

    static SceneTarget CurrentTarget() { return SceneLoadingManager::CurrentTarget; }
    static const std::string& CurrentLoadSceneName() { return SceneLoadingManager::NextLoadSceneName; }
    static const std::string& CurrentMapName() { return SceneLoadingManager::MapName; }
    static const std::string& CurrentDownloadMapInfo() { return SceneLoadingManager::DownloadMapInfo; }
    static const std::string& CurrentDirectory() { return SceneLoadingManager::NextSceneFolder; }
    static bool IsNewMap() { return SceneLoadingManager::NewMap; }
    static void SetNewMap(bool value) { SceneLoadingManager::NewMap = value; }
    static bool CheckTargetMapInstalled() { return false; }

private:
    void OnAwake() override;
    void OnStart() override;
    Routine LoadScene();
    std::shared_ptr<AsyncOperation> LoadingOperation;
};

/// Shows the next of the running platform's tips on a loading screen.
class TipController : public Component {
public:
    static void Describe(Type<TipController>& type);
    struct Container {
        static const std::vector<RecordMember<Container>>& Members();
        int32_t Platform = 1;
        std::vector<Ref<Translator>> Tips;
    };
    Ref<Label> MainText;
    std::vector<Container> Containers;

private:
    void OnAwake() override;
    int lastID = -1;
};

template <>
struct FieldTraits<TipController::Container> : RecordTraits<TipController::Container> {};

/// Applies the stored shader level. The drawing has one level of detail, so a level other than the
/// default only travels to the log.
class CpuChecker : public Component {
public:
    static void Describe(Type<CpuChecker>& type);
    std::vector<std::string> Shaders;
    static inline int LastShaderLevel = 0;

private:
    void OnAwake() override;
};

}  // namespace vantrel
