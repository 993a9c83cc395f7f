/*
 * Opens web pages through a launched program and keeps the other requests in lists. One mutex
 * guards those lists; the launcher, the share callback and the posted steps run after it is
 * released. Toasts and steps are queues that empty when taken or run, while opened addresses,
 * shares and calls build up until Reset.
 */
#include "platform/phone/SystemBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <utility>

#include "base/Log.h"

extern char** environ;

namespace vantrel::phone {

const char* PermissionStateName(PermissionState state) {
    switch (state) {
        case PermissionState::Granted:
            return "Granted";
        case PermissionState::Denied:
            return "Denied";
        case PermissionState::ShouldAsk:
            return "ShouldAsk";
    }
    // Reached only by a value outside the enum, which then reads as Denied.
    return "Denied";
}

SystemBridge& SystemBridge::Get() {
    static SystemBridge bridge;
    return bridge;
}

bool SystemBridge::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return url.size() > (lower[4] == 's' ? 8u : 7u);
}

namespace {

// The browser is started detached, with the address as its only argument.
bool LaunchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns 0 on success and searches PATH for the program. Success means that the
    // process started, not that a page was shown.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped on the side so that the game never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool SystemBridge::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"{}\": only http and https pages open", url);
        return false;
    }
    {
        std::lock_guard guard(lock_);
        // Noted before the launch, so OpenedUrls also lists addresses whose launch failed, but not
        // refused ones.
        opened_.push_back(url);
    }
    Log::Info("Opening {}", url);
    const bool ok = launcher ? launcher(url) : LaunchBrowser(url);
    if (!ok) Log::Warning("Could not open {}", url);
    return ok;
}

void SystemBridge::Share(const ShareRequest& request) {
    {
        std::lock_guard guard(lock_);
        shares_.push_back(request);
    }
    if (onShare) onShare(request.text);
}

void SystemBridge::PostToast(std::string text) {
    std::lock_guard guard(lock_);
    toasts_.push_back(std::move(text));
}

std::vector<std::string> SystemBridge::TakeToasts() {
    std::lock_guard guard(lock_);
    // Leaves an empty queue behind, so each toast is handed out once.
    return std::exchange(toasts_, {});
}

PermissionState SystemBridge::RequestPermission(const std::string& name) {
    (void)name;
    return permissionAnswer;
}

void SystemBridge::Record(std::string className, std::string member, std::vector<std::string> args) {
    std::lock_guard guard(lock_);
    calls_.push_back({std::move(className), std::move(member), std::move(args)});
}

std::vector<BridgeCall> SystemBridge::Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

void SystemBridge::RunOnUiThread(std::function<void()> step) {
    std::lock_guard guard(lock_);
    uiSteps_.push_back(std::move(step));
}

void SystemBridge::RunUiSteps() {
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard guard(lock_);
        // The swap empties the queue before any step runs. A step posted by a running step waits
        // for the next RunUiSteps, so steps that repost themselves cannot keep this loop going
        // forever.
        steps.swap(uiSteps_);
    }
    // Outside the lock: a step calls back into the bridge.
    for (auto& step : steps) step();
}

std::vector<std::string> SystemBridge::OpenedUrls() const {
    std::lock_guard guard(lock_);
    return opened_;
}

std::vector<ShareRequest> SystemBridge::Shares() const {
    std::lock_guard guard(lock_);
    return shares_;
}

void SystemBridge::Reset() {
    std::lock_guard guard(lock_);
    opened_.clear();
    shares_.clear();
    toasts_.clear();
    calls_.clear();
    // Steps still waiting are dropped without being run.
    uiSteps_.clear();
    // With no launcher set, OpenUrl starts the real browser again.
    launcher = nullptr;
    onShare = nullptr;
    permissionAnswer = PermissionState::Granted;
}

}  // namespace vantrel::phone
