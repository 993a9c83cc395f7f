#pragma once
// Web requests with time and size limits. The reserved host https://local.invalid/ is answered in
// process and at once, so that the game works with no internet and contacts nothing by default.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::web {

/// The address that the in-process host answers.
inline constexpr const char* LocalHost = "https://local.invalid/";

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct Limits {
    std::chrono::milliseconds timeout{10'000};
    std::chrono::milliseconds connectTimeout{5'000};
    std::size_t maxBytes = 16u << 20;
};

/// A finished exchange: the status, the headers in their order and the body.
struct Response {
    WebResult result = WebResult::ConnectionError;
    long status = 0;
    std::string error;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    bool Ok() const { return result == WebResult::Success; }
    /// The first header of that name, whatever its case.
    std::optional<std::string> Header(std::string_view name) const;
};

/// Blocks until the exchange ends or the limit passes; an HTTP status of 400 or more is a protocol error
/// whose text names the status.
Response Get(const std::string& url, const Limits& limits = {});

/// An absolute address with a scheme and a host.
bool IsAbsoluteUrl(const std::string& url);
/// "http" or "https", lower-cased; empty for anything else.
std::string SchemeOf(const std::string& url);

/// Whether the device reports any way to the internet. A desktop reports none of its own and counts as
/// reachable; a test may take it away.
bool DeviceReachable();
void SetDeviceReachable(bool reachable);

/// The in-process host's answer, for any address below LocalHost.
Response AnswerLocally(const std::string& url);

/// A GET that runs in the background; releasing it while it runs abandons the exchange.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Start(const std::string& url, const Limits& limits = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    /// InProgress until done.
    WebResult Result() const;
    long Status() const;
    std::string Error() const;
    std::string Body() const;
    const std::string& Url() const { return url_; }

private:
    struct Shared;
    explicit WebRequest(std::string url);
    std::string url_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vantrel::web
