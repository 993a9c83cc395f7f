#pragma once
// Talks to an X display as a desktop would, without a window manager.
#include <string>

namespace vantrel::play {

/// Waits up to `timeout` seconds for a top-level window of that name and sends it the window
/// manager's delete request. False when no such window appeared.
bool CloseWindowNamed(const std::string& display, const std::string& name, double timeout);
/// Waits up to `timeout` seconds until a client can connect to the display.
bool DisplayReady(const std::string& display, double timeout);

}  // namespace vantrel::play
