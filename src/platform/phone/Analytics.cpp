/*
 * Writes analytics events to the log and keeps them in memory, with one mutex per channel guarding
 * the kept events and the user id. Events and UserProfileId return copies, so a reader's result
 * does not change as more events arrive. The two accessor functions each build their channel on
 * first call and hand the same one to every caller.
 */
#include "platform/phone/Analytics.h"

#include "base/Log.h"

namespace vantrel::phone {

namespace {
constexpr std::size_t MaxKept = 1000;
}

void AnalyticsChannel::Event(const std::string& name,
                             const std::map<std::string, std::string>& parameters) noexcept {
    try {
        std::string text;
        // The map gives its keys in sorted order, so level=3 and area=cave log as " area=cave
        // level=3".
        for (const auto& [key, value] : parameters) text += " " + key + "=" + value;
        Log::Info("[{}] {}{}", name_, name, text);
        std::lock_guard guard(lock_);
        // At 1000 kept events the oldest goes first, so the push below never takes the list past
        // MaxKept.
        if (events_.size() >= MaxKept) events_.erase(events_.begin());
        events_.push_back({name, parameters});
    } catch (...) {
        // Analytics must never take the game down.
    }
}

void AnalyticsChannel::SetUserProfileId(const std::string& id) noexcept {
    try {
        Log::Info("[{}] user profile id {}", name_, id);
        std::lock_guard guard(lock_);
        userId_ = id;
    } catch (...) {
    }
}

std::vector<AnalyticsChannel::Entry> AnalyticsChannel::Events() const {
    std::lock_guard guard(lock_);
    return events_;
}

std::string AnalyticsChannel::UserProfileId() const {
    std::lock_guard guard(lock_);
    return userId_;
}

void AnalyticsChannel::Clear() {
    std::lock_guard guard(lock_);
    events_.clear();
    userId_.clear();
}

AnalyticsChannel& EngineAnalytics() {
    static AnalyticsChannel channel("Analytics");
    return channel;
}

AnalyticsChannel& MobileAnalytics() {
    static AnalyticsChannel channel("MobileAnalytics");
    return channel;
}

std::string PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

}  // namespace vantrel::phone
