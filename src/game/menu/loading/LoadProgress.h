#pragma once
// The older loading controller, for a loading scene driven by stored preferences rather than by a
// request: it fills a bar through preloads and an asynchronous load; and an empty start-up component.
// No scene of the game places either.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class AsyncOperation;
class GamemodeDB;
class Panel;
class Texture;
class GamemodeMapDB;

/// Loads the map of the room, the menu or the level editor, as the stored "LoadTarget" says.
class LoadProgress : public Component {
public:
    static void Describe(Type<LoadProgress>& type);

    Ref<Panel> Loading, Background, GamemodeIcon;
    bool ShowIcon = true;
    GamemodeDB* Gamemode = nullptr;
    GamemodeMapDB* Map = nullptr;
    int MapID = 0;
    std::string MapName, TargetMapName;
    static inline std::string AdditionInfo;
    /// Set when the preload that moves the bar has reported completion.
    bool MenuReady = false;
    bool isWorkshopMap = false, WaitDownload = false;
    std::shared_ptr<Texture> BackgroundSprite;
    int TheLoadTarget = 1;

private:
    void OnAwake() override;
    void OnStart() override { StartRoutine(&LoadProgress::Work); }
    Routine Work();
    /// Preloads the bundle with the bar moving from `from` over `width` until it reports completion.
    void Preload(const std::vector<std::string>& bundle, float from, float width);
    void Fill(float amount);
    std::shared_ptr<AsyncOperation> operation_;
};

/// An empty component of a start-up scene.
class InitializationController : public Component {
public:
    static void Describe(Type<InitializationController>&) {}
};

}  // namespace vantrel
