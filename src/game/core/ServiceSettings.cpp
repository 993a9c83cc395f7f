/*
 * Ties the service addresses and time limits to their names in content, and hands out one shared,
 * changeable set of them through Get.
 */
#include "game/core/ServiceSettings.h"

#include "engine/content/Content.h"
#include "engine/content/Resources.h"

namespace vantrel {

void ServiceSettings::Describe(Type<ServiceSettings>& type) {
    type.Field("DaytimeHost", &ServiceSettings::DaytimeHost);
    type.Field("DaytimePort", &ServiceSettings::DaytimePort);
    type.Field("DateServer1", &ServiceSettings::DateServer1);
    type.Field("DateServer2", &ServiceSettings::DateServer2);
    type.Field("CheckPageURL", &ServiceSettings::CheckPageURL);
    type.Field("InfoURL", &ServiceSettings::InfoURL);
    type.Field("AdsKey", &ServiceSettings::AdsKey);
    type.Field("StoreURL", &ServiceSettings::StoreURL);
    type.Field("PolicyURL", &ServiceSettings::PolicyURL);
    type.Field("BugReportURL", &ServiceSettings::BugReportURL);
    type.Field("DefaultAvatarURL", &ServiceSettings::DefaultAvatarURL);
    type.Field("TimeSourceLimit", &ServiceSettings::TimeSourceLimit);
    type.Field("CheckPageLimit", &ServiceSettings::CheckPageLimit);
}

ServiceSettings& ServiceSettings::Get() {
    // The lambda runs once, on the first call, even if several threads arrive together. The copy
    // matters because callers may write through the returned reference, and the loaded content
    // must not change with it.
    static std::unique_ptr<Asset> current = []() -> std::unique_ptr<Asset> {
        if (const auto* loaded = Resources::Load<ServiceSettings>("core/Services"))
            return Resources::Copy(*loaded);
        return std::make_unique<ServiceSettings>();
    }();
    return static_cast<ServiceSettings&>(*current);
}

}  // namespace vantrel
