/*
 * Answers a start request as the preset mode says: success, an error text, an exception or no
 * answer at all. Success alone sets initialized_, and it does so before `done` runs, so the
 * callback already sees the services as started.
 */
#include "platform/phone/OnlineServices.h"

#include <stdexcept>

namespace vantrel::phone {

OnlineServices& OnlineServices::Get() {
    static OnlineServices services;
    return services;
}

void OnlineServices::Initialize(const OnlineServicesOptions& options,
                                std::function<void(const std::string& error)> done) {
    // Stored before the mode is looked at, so a failed, throwing or silent start still shows the
    // requested environment.
    environment_ = options.environment;
    switch (mode) {
        case Mode::Start:
            initialized_ = true;
            if (done) done({});
            return;
        case Mode::Fail:
            if (done) done("the online services could not start");
            return;
        case Mode::Throw:
            throw std::runtime_error("the online services are not reachable");
        case Mode::Silent:
            return;
    }
}

void OnlineServices::Reset() {
    mode = Mode::Start;
    initialized_ = false;
    environment_.clear();
}

}  // namespace vantrel::phone
