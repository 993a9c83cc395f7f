#pragma once
// The two analytics channels, the engine's and the mobile one. On the desktop they write to the log and
// nowhere else; they never raise and never block.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::phone {

/// One analytics channel; it keeps what it was told, for the log and for tests.
class AnalyticsChannel {
public:
    explicit AnalyticsChannel(std::string name) : name_(std::move(name)) {}
    struct Entry {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    void Event(const std::string& name, const std::map<std::string, std::string>& parameters = {}) noexcept;
    void SetUserProfileId(const std::string& id) noexcept;
    std::vector<Entry> Events() const;
    std::string UserProfileId() const;
    void Clear();

private:
    std::string name_;
    mutable std::mutex lock_;
    std::vector<Entry> events_;
    std::string userId_;
};

AnalyticsChannel& EngineAnalytics();
AnalyticsChannel& MobileAnalytics();
/// The running platform's name.
std::string PlatformName();

}  // namespace vantrel::phone
