#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::hud {

/// The in-game interface's classes: menu state, chat, voice, scoreboard, crosshair, panels, readouts
/// and switches.
void RegisterTypes(TypeRegistry& types);

}  // namespace vantrel::hud
