#pragma once
// Plugs drawing and the widgets into the frame, in the order the frame needs them.
namespace vantrel::ui {

/// Adds the world's and the widgets' modules to the runtime, unless there: the world draws first, the
/// interface over it. Call once the content is open and the window is open (or headless).
void InstallModules();

}  // namespace vantrel::ui
