#pragma once
// The phone's system services that the menus call: opening a web page, the share chooser, short toasts
// and permissions. On the desktop a page opens in the browser, a share goes to the clipboard's
// keeper, a toast waits for the interface to draw it, and every permission is granted.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::phone {

/// A permission's state, as the phone reports it.
enum class PermissionState { Granted, Denied, ShouldAsk };
const char* PermissionStateName(PermissionState state);

/// One call through the bridge to the phone's system classes: the class, the method or field, and
/// the arguments in text form.
struct BridgeCall {
    std::string className;
    std::string member;
    std::vector<std::string> args;
    bool operator==(const BridgeCall&) const = default;
};

/// One share chooser request.
struct ShareRequest {
    std::string action, type, text, subject, title;
};

/// The desktop stand-in for the phone's system bridge; it records what it was asked, for tests.
class SystemBridge {
public:
    static SystemBridge& Get();

    /// Opens an http or https address in the system browser; anything else is refused and logged.
    /// The address travels as one argument, never through a shell.
    bool OpenUrl(const std::string& url);
    /// Whether an address may be handed to the browser.
    static bool IsWebAddress(const std::string& url);

    /// Raises the chooser; on the desktop the message goes to `onShare` (the clipboard).
    void Share(const ShareRequest& request);
    /// Queues a short toast; the interface takes it with `TakeToasts`.
    void PostToast(std::string text);
    std::vector<std::string> TakeToasts();

    PermissionState RequestPermission(const std::string& name);

    /// Notes a call to the phone's system classes; on the desktop nothing else happens.
    void Record(std::string className, std::string member, std::vector<std::string> args = {});
    std::vector<BridgeCall> Calls() const;
    /// Posts a step to the phone's interface thread; on the desktop it runs at the next RunUiSteps.
    void RunOnUiThread(std::function<void()> step);
    void RunUiSteps();

    /// Replaces the browser launch (tests); returns whether the page opened.
    std::function<bool(const std::string&)> launcher;
    std::function<void(const std::string&)> onShare;
    PermissionState permissionAnswer = PermissionState::Granted;

    std::vector<std::string> OpenedUrls() const;
    std::vector<ShareRequest> Shares() const;
    void Reset();

private:
    mutable std::mutex lock_;
    std::vector<std::string> opened_;
    std::vector<ShareRequest> shares_;
    std::vector<std::string> toasts_;
    std::vector<BridgeCall> calls_;
    std::vector<std::function<void()>> uiSteps_;
};

}  // namespace vantrel::phone
