/*
 * Fills the shared TypeRegistry with the described classes of the engine, the game and the
 * program's own settings. Game::Start calls it after opening the content and before loading
 * AppSettings and the first scene, so the classes are registered by the time either is read.
 */
#include "app/AppSettings.h"
#include "app/Game.h"
#include "engine/animation/RegisterTypes.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/input/RegisterTypes.h"
#include "engine/navigation/RegisterTypes.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/RegisterTypes.h"
#include "engine/scene/Type.h"
#include "engine/ui/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/golf/RegisterTypes.h"
#include "game/hud/RegisterTypes.h"
#include "game/menu/RegisterTypes.h"
#include "game/menu/appearance/RegisterTypes.h"
#include "game/network/RegisterTypes.h"
#include "game/player/RegisterTypes.h"
#include "game/sandbox/RegisterTypes.h"
#include "game/session/RegisterTypes.h"
#include "game/weapons/RegisterTypes.h"
#include "game/world/RegisterTypes.h"

namespace vantrel {

// Pairs each name with the member it fills. Game::Start refuses to run when FirstScene is empty.
void AppSettings::Describe(Type<AppSettings>& type) {
    type.Field("FirstScene", &AppSettings::FirstScene);
    type.Field("TargetFrameRate", &AppSettings::TargetFrameRate);
}

// One line per folder; each folder lists its own classes.
void RegisterAllTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    // A new folder needs its include above and its own call here, or its classes stay out of the
    // registry.
    scene::RegisterTypes(types);
    input::RegisterTypes(types);
    render::RegisterTypes(types);
    ui::RegisterTypes(types);
    physics::RegisterTypes(types);
    animation::RegisterTypes(types);
    audio::RegisterTypes(types);
    navigation::RegisterTypes(types);
    core::RegisterTypes(types);
    network::RegisterTypes(types);
    menu::RegisterTypes(types);
    appearance::RegisterTypes(types);
    weapons::RegisterTypes(types);
    hud::RegisterTypes(types);
    player::RegisterTypes(types);
    sandbox::RegisterTypes(types);
    session::RegisterTypes(types);
    golf::RegisterTypes(types);
    world::RegisterTypes(types);
    // Added directly, as AppSettings belongs to this folder, which has no list of its own.
    types.Add<AppSettings>();
}

}  // namespace vantrel
