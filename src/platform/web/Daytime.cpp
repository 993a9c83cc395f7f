/*
 * Fetches a short text over TCP under one deadline that covers the name look-up, the connection
 * and the reading. The work runs on a detached thread that owns copies of its inputs, while the
 * caller waits on a future and gives up shortly after the deadline.
 */
#include "platform/web/Daytime.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <memory>
#include <thread>

namespace vantrel::web {

namespace {

constexpr std::size_t MaxReply = 4096;

std::optional<std::string> Exchange(const std::string& host, uint16_t port,
                                    std::chrono::steady_clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return std::nullopt;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    auto remaining = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Never negative, because poll takes a negative timeout as waiting without end; 0 makes it
        // return at once.
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    };
    // Addresses are tried in turn until one connects, all against the same deadline. A failure
    // after connecting ends the exchange without trying the next.
    for (addrinfo* a = addresses.get(); a; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // The socket does not block, so connect usually reports EINPROGRESS. Poll then signals the
        // end of the attempt, whether it worked or failed, and SO_ERROR tells which.
        bool connected = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        if (!connected && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            connected = poll(&p, 1, remaining()) == 1 &&
                        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (!connected) {
            close(fd);
            continue;
        }
        std::string reply;
        char buffer[512];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, remaining()) != 1) break;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                close(fd);
                if (n == 0) return reply;  // the server closed: the reply is whole
                return std::nullopt;
            }
            reply.append(buffer, static_cast<std::size_t>(n));
            // A reply over the limit is dropped whole, as is one cut short by the deadline;
            // partial text is never returned.
            if (reply.size() > MaxReply) break;
        }
        close(fd);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadDaytime(const std::string& host, uint16_t port,
                                       std::chrono::milliseconds limit) {
    if (host.empty()) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The name look-up cannot be given a limit of its own, so the exchange runs beside the caller, who
    // waits no longer than the limit; a late thread finishes alone.
    auto task = std::make_shared<std::packaged_task<std::optional<std::string>()>>(
        [host, port, deadline] { return Exchange(host, port, deadline); });
    std::future<std::optional<std::string>> reply = task->get_future();
    // The thread's copy of the shared pointer keeps the task and its result alive after the caller
    // has left.
    std::thread([task] { (*task)(); }).detach();
    // The extra 50 ms let an exchange that ends right at the deadline still deliver its result.
    if (reply.wait_until(deadline + std::chrono::milliseconds(50)) != std::future_status::ready)
        return std::nullopt;
    return reply.get();
}

}  // namespace vantrel::web
