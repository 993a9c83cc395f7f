/*
 * Starts the online services from a routine that checks once a frame for the answer and then sets
 * Finished, whether the start worked or not.
 */
#include "game/core/InitializeOnlineServices.h"

#include <exception>
#include <memory>

#include "platform/phone/OnlineServices.h"

namespace vantrel {

void InitializeOnlineServices::Describe(Type<InitializeOnlineServices>& type) {
    type.Field("environment", &InitializeOnlineServices::environment);
    type.State("Finished", &InitializeOnlineServices::Finished);
}

void InitializeOnlineServices::OnStart() {
    StartRoutine(Start());
}

// The flag is shared with the callback, which keeps it alive even if the routine is gone before
// the answer comes.
Routine InitializeOnlineServices::Start() {
    // The game runs without the services, so a failed start is not even logged.
    auto answered = std::make_shared<bool>(false);
    // An exception counts as an answer; without that the loop below would wait for ever.
    try {
        phone::OnlineServices::Get().Initialize({environment},
                                                [answered](const std::string&) { *answered = true; });
    } catch (const std::exception&) {
        *answered = true;
    }
    while (!*answered) co_await NextFrame();
    Finished = true;
}

}  // namespace vantrel
