#pragma once
// The program around the frame: data folder, log, preferences, content, types, and the frame loop.
#include <functional>
#include <memory>

#include "app/Options.h"

namespace vantrel {

class Window;

class Game {
public:
    Game();
    ~Game();
    /// Sets everything up. Returns an exit code when the program cannot run.
    std::optional<int> Start(const Options& options);
    /// Runs frames until a quit is requested; `afterFrame` runs once after every frame.
    void Run(const std::function<void()>& afterFrame = {});
    /// Saves what must be kept and releases everything.
    void Stop();

private:
    Options options_;
    std::unique_ptr<Window> window_;
};

/// Registers the described classes of every folder.
void RegisterAllTypes();
/// The content folder: VANTREL_CONTENT, beside the installed program, or the source tree's.
std::string FindContent();

}  // namespace vantrel
