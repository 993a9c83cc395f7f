/*
 * Shows the loading screen and brings in the scene named by
 * SceneLoadingManager::NextLoadSceneName. OnAwake clears cached content, leaves the server if
 * asked to, fills the labels and picks a background; OnStart then launches LoadScene, which drives
 * the bar. SceneLoadingManager's static fields carry the request in, and CurrentTarget and NewMap
 * are written back as it is handled. Two independent components follow: one shows the next tip for
 * the platform, the other logs shader limits.
 */
#include "game/menu/loading/LoadingManager.h"

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"

namespace vantrel {

void LoadingManager::Describe(Type<LoadingManager>& type) {
    type.Field("LoadingPanel", &LoadingManager::LoadingPanel);
    type.Field("ServerName", &LoadingManager::ServerName);
    type.Field("GamemodeName", &LoadingManager::GamemodeName);
    type.Field("MapName", &LoadingManager::MapName);
    type.Field("Loading", &LoadingManager::Loading);
    type.Field("Background", &LoadingManager::Background);
    type.State("TargetMapInstalled", &LoadingManager::TargetMapInstalled);
}

void LoadingManager::OnAwake() {
    if (ObjectInPool* pool = ObjectInPool::instance.Get()) pool->ClearPool();
    if (SpriteDatabase* sprites = SpriteDatabase::instance.Get()) sprites->ClearDatabase();
    if (Panel* bar = Loading.Get()) bar->SetFillAmount(0);
    if (Virtual::onServer()) CurrentGamemode = Virtual::getGamemode();
    auto setPanel = [this](bool shown) {
        if (SceneObject* panel = LoadingPanel.Get()) panel->SetActive(shown);
    };
    if (SceneLoadingManager::CurrentTarget == SceneTarget::Disconnect && Virtual::onServer()) {
        setPanel(false);
        Log::Info("Disconnection!");
        Virtual::Disconnect(false);
        // From here on the request counts as a local scene, so the picture choice below takes a
        // random menu screen instead of a map's.
        SceneLoadingManager::CurrentTarget = SceneTarget::LocalScene;
    } else if (Virtual::onServer()) {
        try {
            if (ServerName) ServerName->SetText(Virtual::ServerName());
            if (MapName) MapName->SetText(Virtual::ServerShowMapName());
            if (GamemodeName)
                GamemodeName->SetText(CurrentGamemode ? CurrentGamemode->ShowName() : std::string());
            // Shown only after the texts are set; an exception on the way hides the panel, so
            // half-filled labels do not appear.
            setPanel(true);
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
            setPanel(false);
        }
    } else {
        setPanel(false);
    }
    std::shared_ptr<Texture> picture;
    // Without a gamemode the map is null, and a null map gets a random menu screen just as a local
    // scene does.
    GamemodeMapDB* map = CurrentGamemode ? CurrentGamemode->FindMap(SceneLoadingManager::MapName) : nullptr;
    if (SceneLoadingManager::CurrentTarget == SceneTarget::LocalScene || !map)
        picture = SpriteDatabase::RandomMenuLoadingScreen();
    else
        picture = map->GetIconByScreenSize();
    if (Panel* background = Background.Get())
        if (picture) background->SetTexture(picture);
    // OnStart does not begin the load while this is false.
    TargetMapInstalled = true;
    CustomBehaviour::SceneAwaked = true;
}

void LoadingManager::OnStart() {
    // An existing LoadingOperation means that a load was already requested, so a second one is not
    // started.
    if (TargetMapInstalled && !LoadingOperation) StartRoutine(&LoadingManager::LoadScene);
}

Routine LoadingManager::LoadScene() {
    // Runs after OnAwake has emptied the pool and the sprite database, and before the new scene
    // begins to load.
    Resources::UnloadUnused();
    co_await NextFrame();
    LoadingOperation = Runtime::Get().LoadSceneAsync(SceneLoadingManager::NextLoadSceneName);
    while (!LoadingOperation->IsDone()) {
        co_await EndOfFrame();
        if (Panel* bar = Loading.Get()) bar->SetFillAmount(LoadingOperation->Progress());
    }
    // Fills the bar even if the loop never ran because the load was done at once, or if the last
    // progress read was below 1.
    if (Panel* bar = Loading.Get()) bar->SetFillAmount(1);
    SceneLoadingManager::NewMap = false;
}

// Tips ---------------------------------------------------------------------------------------------

const std::vector<RecordMember<TipController::Container>>& TipController::Container::Members() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<RecordMember<Container>> members = {
        Member("Platform", &Container::Platform),
        Member("Tips", &Container::Tips),
    };
    return members;
}

void TipController::Describe(Type<TipController>& type) {
    type.Field("MainText", &TipController::MainText);
    type.Field("Containers", &TipController::Containers);
}

void TipController::OnAwake() {
    if (Containers.empty()) return;
    if (lastID < 0) {
        // The last container is the fallback: with three containers and no platform match, lastID
        // is 2. The first match replaces it, and a lastID that is already set skips the search.
        lastID = static_cast<int>(Containers.size()) - 1;
        for (std::size_t i = 0; i < Containers.size(); ++i)
            if (Containers[i].Platform == static_cast<int32_t>(Virtual::Platform)) {
                lastID = static_cast<int>(i);
                break;
            }
    }
    const auto& tips = Containers[static_cast<std::size_t>(lastID)].Tips;
    if (tips.empty()) return;
    // Tips rotate from one awakening to the next. With three tips and nothing stored, the order is
    // 1, 2, 0, 1.
    int index = Preferences::GetInt("LastTip", 0) + 1;
    // Also brings back to 0 a stored index that is negative or too large for this container's
    // list.
    if (index >= static_cast<int>(tips.size()) || index < 0) index = 0;
    if (Translator* tip = tips[static_cast<std::size_t>(index)].Get())
        if (Label* text = MainText.Get()) text->SetText(tip->LastText());
    Preferences::SetInt("LastTip", index);
}

void CpuChecker::Describe(Type<CpuChecker>& type) {
    type.Field("Shaders", &CpuChecker::Shaders);
}

void CpuChecker::OnAwake() {
    const int level = Preferences::GetInt("ShaderLOD", 0);
    // One line is logged for each listed shader when the stored level, 0 if unset, differs from
    // LastShaderLevel.
    if (level != LastShaderLevel)
        for (const std::string& shader : Shaders) Log::Info("Shader {} limited to level {}", shader, level);
}

}  // namespace vantrel
