#pragma once
// A one-thread TCP server on a free loopback port that answers each connection with a fixed reply,
// or holds it silent, for tests of the web clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace vantrel::test {

class LoopbackServer {
public:
    /// `reply` is sent after the request's first bytes arrive (or at once with `speakFirst`), then the
    /// connection closes; with `silent` nothing is sent and the connection is held until the server goes.
    LoopbackServer(std::string reply, bool speakFirst, bool silent = false)
        : reply_(std::move(reply)), speakFirst_(speakFirst), silent_(silent) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    uint16_t Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Connections() const { return connections_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) != 1) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            if (!speakFirst_) {
                char buffer[4096];
                pollfd c{client, POLLIN, 0};
                if (poll(&c, 1, 2000) == 1) (void)!recv(client, buffer, sizeof buffer, 0);
            }
            if (silent_) {
                while (!stop_) usleep(10'000);
            } else {
                (void)!send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }
    std::string reply_;
    bool speakFirst_, silent_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace vantrel::test
