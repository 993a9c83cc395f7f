/*
 * Fetches web addresses through a curl library loaded at run time, and answers addresses under
 * LocalHost from built-in data without any network. Get blocks its caller, while WebRequest::Start
 * runs the same Fetch on a detached thread and shares the state with the request object, which is
 * polled through IsDone and Result. Dropping the request raises a flag that the transfer's
 * progress callback reads to stop early.
 */
#include "platform/web/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "base/Clock.h"
#include "base/Dates.h"
#include "base/Log.h"
#include "base/Text.h"

namespace vantrel::web {

namespace {

// What the curl callbacks share during one fetch. It lives on Fetch's stack, which works because
// the callbacks run only inside easyPerform. `abandoned` may be null, as it is for Get.
struct Transfer {
    Response* response;
    std::size_t maxBytes;
    const std::atomic<bool>* abandoned;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // An answer of exactly maxBytes still passes. With a limit of 1,000 and 900 bytes held, a
    // piece of 200 is refused whole. The flag is needed because curl reports the abort only as a
    // failed write.
    if (t->response->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (StartsWith(line, "HTTP/")) {
        t->response->headers.clear();  // a redirect or an interim answer starts a new set
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Splitting at the first colon keeps later ones in the value, such as those in a time of
        // day. A line without a colon, like the blank one that ends the headers, is skipped.
        t->response->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes curl abort the transfer, so an abandoned request stops at the next
    // progress call rather than at once.
    return t->abandoned && t->abandoned->load() ? 1 : 0;
}

/// The web client, loaded on the first fetch that leaves the machine. Most sessions make none, and
/// the client brings two dozen libraries of encryption and protocols with it: linked, they would take
/// some 5 MiB of memory from the start.
struct WebClient {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

/// The loaded client, or none when the system has no usable one (told once in the log).
const WebClient* Client() {
    // A static local is initialised once even when several threads arrive together. A failure is
    // remembered too, so loading is not tried again in this process.
    static const WebClient* const client = []() -> const WebClient* {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            Log::Error("The web client could not be loaded: {}", dlerror());
            return nullptr;
        }
        // Static, so that the pointer returned below stays valid; the library is likewise never
        // unloaded.
        static WebClient loaded;
        if (!Bind(library, "curl_global_init", loaded.globalInit) ||
            !Bind(library, "curl_easy_init", loaded.easyInit) ||
            !Bind(library, "curl_easy_setopt", loaded.easySetopt) ||
            !Bind(library, "curl_easy_perform", loaded.easyPerform) ||
            !Bind(library, "curl_easy_getinfo", loaded.easyGetinfo) ||
            !Bind(library, "curl_easy_cleanup", loaded.easyCleanup) ||
            !Bind(library, "curl_easy_strerror", loaded.easyStrerror)) {
            Log::Error("The web client lacks a function: {}", dlerror());
            return nullptr;
        }
        // Global set-up has to come before any handle is made, and running it inside the static's
        // initialiser guarantees that.
        if (loaded.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("The web client could not start");
            return nullptr;
        }
        return &loaded;
    }();
    return client;
}

// Runs one transfer on the calling thread from start to finish and always returns a Response;
// failures are described in its result and error instead of being thrown.
Response Fetch(const std::string& url, const Limits& limits, const std::atomic<bool>* abandoned) {
    if (StartsWith(ToLower(url), LocalHost)) return AnswerLocally(url);
    Response response;
    const WebClient* web = Client();
    CURL* curl = web ? web->easyInit() : nullptr;
    if (!curl) {
        response.error = "the web client could not start";
        return response;
    }
    Transfer transfer{&response, limits.maxBytes, abandoned};
    // Curl writes here during the transfer, so the buffer must outlive easyPerform. It starts
    // empty, which lets the code below tell whether curl gave any detail.
    char errorText[CURL_ERROR_SIZE] = {};
    web->easySetopt(curl, CURLOPT_URL, url.c_str());
    // Only web addresses; a file or another protocol is never fetched here.
    web->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have a list of their own, which the option above does not cover.
    web->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The option call is variadic, so a number must have exactly the type curl reads, hence the L
    // suffix here and the casts below.
    web->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    web->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which would be unsound with fetches running
    // on several threads.
    web->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    web->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    web->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    // Lets curl refuse an answer early when the server announces a greater length; OnBody counts
    // what really arrives, for answers with no announced length.
    web->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    web->easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    web->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    web->easySetopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    web->easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Progress calls are off by default, and without this line OnProgress would not run.
    web->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    web->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    web->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    web->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = web->easyPerform(curl);
    // The status must be read before the handle is cleaned up.
    web->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    web->easyCleanup(curl);
    // Size is tested first, because an abort by OnBody also leaves a code other than CURLE_OK and
    // would otherwise count as a connection error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = WebResult::DataProcessingError;
        response.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.result = WebResult::ConnectionError;
        response.error = errorText[0] ? errorText : web->easyStrerror(code);
    } else if (response.status >= 400) {
        response.result = WebResult::ProtocolError;
        response.error = "HTTP/1.1 " + std::to_string(response.status);
    } else {
        response.result = WebResult::Success;
    }
    return response;
}

}  // namespace

// Names match in any letter case, and the first of several equal headers wins.
std::optional<std::string> Response::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

Response Get(const std::string& url, const Limits& limits) {
    return Fetch(url, limits, nullptr);
}

namespace {
std::atomic<bool> reachable{true};
}  // namespace

bool DeviceReachable() {
    // Relaxed order is enough, because the flag stands alone and no other data is published
    // through it.
    return reachable.load(std::memory_order_relaxed);
}

void SetDeviceReachable(bool value) {
    reachable.store(value, std::memory_order_relaxed);
}

std::string SchemeOf(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return {};
    const std::string scheme = ToLower(url.substr(0, colon));
    return scheme == "http" || scheme == "https" ? scheme : std::string();
}

bool IsAbsoluteUrl(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool ok =
            std::isalpha(static_cast<unsigned char>(c)) ||
            (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    // A file address may have an empty host ("file:///path"); every other needs one.
    const std::string scheme = ToLower(url.substr(0, colon));
    return scheme == "file" || url.size() > colon + 3;
}

namespace {
// The default avatar: a 16 x 16 orange disc on the panel colour, as a PNG, so that an account's picture
// can be fetched and drawn with no internet.
constexpr unsigned char DefaultAvatarPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF, 0x61, 0x00,
    0x00, 0x00, 0x39, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x50, 0x54, 0x33, 0xFE, 0x4F, 0x09, 0x66,
    0x40, 0x17, 0xF8, 0x3F, 0x45, 0x13, 0x2F, 0xC6, 0x6B, 0x00, 0x21, 0xCD, 0xD8, 0x0C, 0x61, 0x20, 0x55,
    0x33, 0xBA, 0x21, 0x0C, 0xE4, 0x68, 0x46, 0x36, 0x64, 0xD4, 0x80, 0xE1, 0x63, 0x00, 0xC5, 0x09, 0x89,
    0x2A, 0x49, 0x99, 0x2A, 0x99, 0x89, 0x1C, 0x0C, 0x00, 0x39, 0xF7, 0x51, 0x77, 0xB2, 0x4F, 0x1B, 0x58,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}  // namespace

// Builds the whole answer in memory without waiting, which is why Start can finish such a request
// before it returns.
Response AnswerLocally(const std::string& url) {
    Response response;
    response.result = WebResult::Success;
    std::string path = url.substr(std::string_view(LocalHost).size());
    // A query or fragment does not affect the choice: "avatar.png?size=2" is answered as
    // "avatar.png".
    if (const size_t query = path.find_first_of("?#"); query != std::string::npos) path.resize(query);
    // Added before the path is examined, so even the 404 answer carries a date.
    response.headers.emplace_back("Date", DateTime::FromUnixSeconds(Clock::UnixSeconds()).ToRfc1123());
    if (path == "generate_204") {
        response.status = 204;
    } else if (path == "avatar.png") {
        response.status = 200;
        response.headers.emplace_back("Content-Type", "image/png");
        // The size is given explicitly because the image contains zero bytes, which would end a C
        // string.
        response.body.assign(reinterpret_cast<const char*>(DefaultAvatarPng), sizeof DefaultAvatarPng);
    } else if (path == "" || path == "ads") {
        // The root answers the date servers; "ads" is the advertising record, empty by default.
        response.status = 200;
        if (path == "ads") {
            response.headers.emplace_back("Content-Type", "application/json");
            response.body = "{}";
        }
    } else {
        response.status = 404;
        response.result = WebResult::ProtocolError;
        response.error = "HTTP/1.1 404 Not Found";
    }
    return response;
}

// State held jointly by the request and its thread, so whichever ends last frees it. `lock` guards
// `response`; the two flags are atomic and can be read without it.
struct WebRequest::Shared {
    std::mutex lock;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    Response response;
};

WebRequest::WebRequest(std::string url) : url_(std::move(url)), shared_(std::make_shared<Shared>()) {}

WebRequest::~WebRequest() {
    // Does not wait for the thread, which still has its own share and ends once the transfer
    // notices the flag.
    shared_->abandoned = true;
}

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, const Limits& limits) {
    std::shared_ptr<WebRequest> request(new WebRequest(url));
    std::shared_ptr<Shared> shared = request->shared_;
    if (StartsWith(ToLower(url), LocalHost)) {
        // No lock is needed, as no other thread can see this state yet.
        shared->response = AnswerLocally(url);
        shared->done = true;
        return request;
    }
    // The thread owns its share of the state, so the request may be released while it runs.
    std::thread([shared, url, limits] {
        Response response = Fetch(url, limits, &shared->abandoned);
        // Taken only after the fetch, so readers are not held up during the transfer. `done` is
        // set last, so whoever sees it true finds the response complete.
        std::lock_guard guard(shared->lock);
        shared->response = std::move(response);
        shared->done = true;
    }).detach();
    return request;
}

bool WebRequest::IsDone() const {
    return shared_->done;
}

WebResult WebRequest::Result() const {
    // Until the thread has finished, the stored result says nothing about the transfer, so
    // progress is reported instead.
    if (!shared_->done) return WebResult::InProgress;
    std::lock_guard guard(shared_->lock);
    return shared_->response.result;
}

// Like Error and Body, this does not check `done`: before the end it reads a response that has not
// been filled in, so callers should wait for IsDone.
long WebRequest::Status() const {
    std::lock_guard guard(shared_->lock);
    return shared_->response.status;
}

std::string WebRequest::Error() const {
    std::lock_guard guard(shared_->lock);
    return shared_->response.error;
}

std::string WebRequest::Body() const {
    std::lock_guard guard(shared_->lock);
    // Returns a copy made under the lock, so the caller's text does not depend on the request's
    // lifetime.
    return shared_->response.body;
}

}  // namespace vantrel::web
