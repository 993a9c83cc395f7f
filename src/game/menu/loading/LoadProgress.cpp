/*
 * Chooses a destination scene from the stored "LoadTarget" value and loads it behind a progress
 * bar. OnAwake settles the gamemode, the map and the background picture, and the Work routine,
 * started from OnStart, acts on them, so it relies on OnAwake having run. The two also communicate
 * through the preference itself, which OnAwake may overwrite and Work reads again. The bar is
 * split into ranges: bundle preloads move it up to 0.75, and a polled scene load covers the last
 * quarter.
 */
#include "game/menu/loading/LoadProgress.h"

#include <stdexcept>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/content/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"

namespace vantrel {

void LoadProgress::Describe(Type<LoadProgress>& type) {
    type.Field("Loading", &LoadProgress::Loading);
    type.Field("Background", &LoadProgress::Background);
    type.Field("GamemodeIcon", &LoadProgress::GamemodeIcon);
    type.Field("ShowIcon", &LoadProgress::ShowIcon);
    type.Field("isWorkshopMap", &LoadProgress::isWorkshopMap);
    type.Field("WaitDownload", &LoadProgress::WaitDownload);
    type.State("MapID", &LoadProgress::MapID);
    type.State("MapName", &LoadProgress::MapName);
    type.State("TargetMapName", &LoadProgress::TargetMapName);
    type.State("MenuReady", &LoadProgress::MenuReady);
    type.State("TheLoadTarget", &LoadProgress::TheLoadTarget);
}

void LoadProgress::Fill(float amount) {
    if (Panel* bar = Loading.Get()) bar->SetFillAmount(amount);
}

void LoadProgress::OnAwake() {
    Fill(0);
    TheLoadTarget = Preferences::GetInt("LoadTarget", 1);
    // When this holds, no gamemode or map is looked up, and the later steps have to cope with both
    // being null.
    const bool leaving = !Virtual::onServer() || Preferences::GetInt("Disconnection", 0) != 0;
    if (leaving) {
        BackgroundSprite = SpriteDatabase::RandomMenuLoadingScreen();
        // Sends Work to its menu branch. TheLoadTarget keeps the value read before this write, so
        // a stored 4 still reaches the level editor, while a stored 1 or 2 ends in the menu.
        Preferences::SetInt("LoadTarget", 0);
        if (ShowIcon)
            if (Panel* icon = GamemodeIcon.Get()) icon->Owner().SetActive(false);
    } else {
        GamemodesDB* modes = ObjectInPool::GetGamemodesDB();
        const int modeID = Virtual::getGamemodeID();
        // A negative ID skips the lookup and counts as not found.
        Gamemode = modes && modeID >= 0 ? modes->FindGamemode(modeID) : nullptr;
        if (!Gamemode) {
            Log::Error("Gamemode info not found in room Data!");
            Virtual::DisconnectNetwork();
        } else if (TheLoadTarget == 2) {
            MapName = Preferences::GetString("LoadTargetMap");
            AdditionInfo = Preferences::GetString("LoadTargetAddition");
            MapID = Gamemode->FindMapID(MapName);
            Log::Info("MapID {}", MapID);
            if (MapID >= 0 && MapID < static_cast<int>(Gamemode->Maps.size())) {
                // Points into the gamemode's own vector, so it stays valid only while Maps is not
                // resized. An ID outside the range leaves Map null.
                Map = &Gamemode->Maps[static_cast<std::size_t>(MapID)];
                try {
                    BackgroundSprite = Map->GetIconByScreenSize();
                    // A null picture is thrown into the handler below, so it gets the same default
                    // screen as a lookup that fails with an exception.
                    if (!BackgroundSprite) throw std::runtime_error("the map has no screen picture");
                } catch (const std::exception& e) {
                    Log::Error("LoadProgress error on loadingscreen set 1 \n{}", e.what());
                    if (SpriteDatabase* sprites = SpriteDatabase::instance.Get())
                        BackgroundSprite = sprites->DefaultLoadingScreen();
                }
            }
        } else {
            MapID = Virtual::getMapID();
            if (MapID >= 0 && MapID < static_cast<int>(Gamemode->Maps.size())) {
                Map = &Gamemode->Maps[static_cast<std::size_t>(MapID)];
                BackgroundSprite = Map->GetIconByScreenSize();
            } else {
                Log::Error("Map info not found in room Data!");
                Virtual::DisconnectNetwork();
            }
        }
        if (Gamemode && ShowIcon)
            if (Panel* icon = GamemodeIcon.Get())
                icon->SetTexture(ObjectInPool::LoadOnceTexture(Gamemode->Gamemode_Icon_Path));
    }
    // With no picture chosen, the panel keeps the texture it already has.
    if (Panel* background = Background.Get())
        if (BackgroundSprite) background->SetTexture(BackgroundSprite);
    CustomBehaviour::SceneAwaked = !isWorkshopMap;
}

void LoadProgress::Preload(const std::vector<std::string>& bundle, float from, float width) {
    // Cleared before the request, so that a completion reported at once is not wiped out
    // afterwards.
    MenuReady = false;
    ObjectInPool::PreloadBundle(
        bundle, [this] { MenuReady = true; },
        [this, from, width](float progress) {
            // Scales the progress into the given range: from 0.5 with width 0.25, a progress of
            // 0.4 fills the bar to 0.6. Reports that arrive after completion are ignored.
            if (!MenuReady) Fill(from + progress * width);
        });
}

// Runs across frames. For a workshop map it first holds, frame by frame, until WaitDownload is
// cleared.
Routine LoadProgress::Work() {
    while (isWorkshopMap && WaitDownload) co_await EndOfFrame();
    co_await EndOfFrame();
    if (ObjectInPool* pool = ObjectInPool::instance.Get()) pool->ClearPool();
    co_await EndOfFrame();
    GamemodesDB* modes = ObjectInPool::GetGamemodesDB();
    const std::vector<std::string> menuBundles = modes ? modes->MenuBundles : std::vector<std::string>{};
    if (TheLoadTarget != 4) {
        // Read again instead of using TheLoadTarget, because OnAwake may have replaced the stored
        // value with 0.
        const int target = Preferences::GetInt("LoadTarget", 0);
        if (target == 1 || target == 2) {
            // Both pointers are dereferenced below. The connection is tested again because OnAwake
            // disconnects when a lookup fails.
            if (!Virtual::onServer() || Preferences::GetInt("Disconnection", 0) != 0 || !Gamemode || !Map)
                co_return;
            Log::Info("Gamemode {} {}", Gamemode->GlobalName, Map->GlobalName);
            Preload(menuBundles, 0, 0.5f);
            co_await EndOfFrame();
            if (isWorkshopMap) {
                // A workshop map loads a scene named after the gamemode: "Duel" gives
                // "Duel_Empty".
                TargetMapName = Gamemode->GlobalName + "_Empty";
            } else {
                TargetMapName = Map->GlobalName;
                // The bundle is requested in lower case while the scene keeps its own spelling, so
                // "Harbor" preloads "harbor".
                Preload({ToLower(TargetMapName)}, 0.5f, 0.25f);
                co_await EndOfFrame();
            }
            operation_ = Runtime::Get().LoadSceneAsync(TargetMapName);
            while (!operation_->IsDone()) {
                // A half-finished load gives 0.75 + 0.5 * 0.25 = 0.875.
                Fill(0.75f + operation_->Progress() * 0.25f);
                co_await EndOfFrame();
            }
            co_return;
        }
        if (target == 0) {
            Virtual::DisconnectNetwork();
            Preload(menuBundles, 0, 0.5f);
            co_await EndOfFrame();
            Preload({"menu"}, 0.5f, 0.25f);
            co_await EndOfFrame();
            // The routine ends without polling this load, so its progress does not move the bar.
            operation_ = Runtime::Get().LoadSceneAsync("Menu");
            co_return;
        }
        if (target != 4) co_return;
    }
    operation_ = Runtime::Get().LoadSceneAsync("LevelEditor");
    // Consumes the editor request; a stored 4 left in place would open the editor again the next
    // time this component awakes.
    Preferences::SetInt("LoadTarget", 0);
    while (!operation_->IsDone()) {
        Fill(0.75f + operation_->Progress() * 0.25f);
        co_await EndOfFrame();
    }
}

}  // namespace vantrel
