#pragma once
// The driver's command interpreter: one command a line in, one JSON line out. Commands that need
// frames (wait, until) stay current until they finish.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class DriverSession {
public:
    /// Queues a line; any thread.
    void Push(std::string line);
    /// Called once after every frame on the main thread: works on the current command.
    void AfterFrame();
    bool QuitAsked() const { return quit_; }

private:
    struct Current {
        std::vector<std::string> words;
        std::string line;
        double startedGame = 0;
        double startedReal = 0;
    };
    /// Returns the reply's members when the command is done, nothing while it needs more frames.
    std::optional<std::string> Execute(Current& command);
    void Reply(bool ok, const std::string& members);

    std::mutex lock_;
    std::deque<std::string> lines_;
    std::optional<Current> current_;
    bool quit_ = false;
};

}  // namespace vantrel
