#pragma once
// Every outside address the game uses, in one content file (content/core/Services.yaml). By default they
// name the in-process host, so the game contacts nothing but its own server.
#include <cstdint>
#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace vantrel {

/// Addresses and keys of the outside services, with their time limits.
class ServiceSettings : public Asset {
public:
    static void Describe(Type<ServiceSettings>& type);
    /// A copy of the settings in content (the built-in defaults when the file is missing), made on
    /// first use; tests may change it.
    static ServiceSettings& Get();

    /// Empty: the daytime service is not asked.
    std::string DaytimeHost;
    /// 13 is the service's own port, which a test server cannot take without privileges.
    int32_t DaytimePort = 13;
    std::string DateServer1 = "https://local.invalid/";
    std::string DateServer2 = "https://local.invalid/";
    std::string CheckPageURL = "https://local.invalid/generate_204";
    std::string InfoURL = "https://local.invalid/ads";
    /// 48 lowercase hexadecimal digits.
    std::string AdsKey = "000000000000000000000000000000000000000000000000";
    std::string StoreURL = "https://local.invalid/store";
    std::string PolicyURL = "https://local.invalid/policy";
    std::string BugReportURL = "https://local.invalid/bugs";
    std::string DefaultAvatarURL = "https://local.invalid/avatar.png";
    /// Seconds each time source may take, its name look-up included.
    float TimeSourceLimit = 2;
    /// Seconds the connectivity check may take.
    float CheckPageLimit = 5;
};

}  // namespace vantrel
