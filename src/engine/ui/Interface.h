#pragma once
// Plugs drawing and the widgets into the frame, in the order the frame needs them.
namespace vantrel::ui {

/// Loads the theme from the open content and adds the world's and the widgets' modules to the runtime:
/// the world draws first, the interface over it. Call once, after the window is open (or headless).
void InstallModules();

}  // namespace vantrel::ui
