#pragma once
// The engine's online services, which the game only starts. The desktop form starts at once and
// offers nothing; tests can make the start fail or never finish.
#include <functional>
#include <string>

namespace vantrel::phone {

/// What the services are started with.
struct OnlineServicesOptions {
    std::string environment;
};

/// The desktop stand-in for the engine's online services.
class OnlineServices {
public:
    static OnlineServices& Get();

    /// Answers `done` with an error text, empty on success; throws when set to fail at once.
    void Initialize(const OnlineServicesOptions& options, std::function<void(const std::string& error)> done);
    bool Initialized() const { return initialized_; }
    const std::string& Environment() const { return environment_; }

    enum class Mode { Start, Fail, Throw, Silent };
    Mode mode = Mode::Start;
    void Reset();

private:
    bool initialized_ = false;
    std::string environment_;
};

}  // namespace vantrel::phone
