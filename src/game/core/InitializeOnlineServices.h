#pragma once
// The start-up components of the online services and the advertising consent; only the first does
// anything.
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

/// Starts the engine's online services once its object starts; a failure is dropped.
class InitializeOnlineServices : public Component {
public:
    static void Describe(Type<InitializeOnlineServices>& type);

    std::string environment = "production";
    /// The start has finished, well or not.
    bool Finished = false;

private:
    void OnStart() override;
    Routine Start();
};

/// The advertising consent prompt, which this game never shows.
class ConsenstMobileController : public Component {
public:
    static void Describe(Type<ConsenstMobileController>&) {}

private:
    void OnStart() override {}
};

/// An advertising start that does nothing; the ads controller starts the adverts.
class Ad_Initialize : public Component {
public:
    static void Describe(Type<Ad_Initialize>&) {}

private:
    void OnStart() override {}
};

}  // namespace vantrel
