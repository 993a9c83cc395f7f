#pragma once
// A loopback relay in front of a UDP port, for tests of play over a bad link.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <queue>
#include <random>
#include <thread>
#include <vector>

namespace vantrel::test {

/// Relays datagrams between loopback clients and one loopback port: drops a share of them each way (a
/// tenth unless told otherwise) and holds each other one back by a delay drawn from a range, so that
/// some overtake others. Every client gets its own socket toward the target, which tells the clients
/// apart by it.
class LossyRelay {
public:
    using Clock = std::chrono::steady_clock;

    /// The delay of a datagram that is not dropped lies between `least` and `most`; `seed` makes the
    /// run repeatable.
    LossyRelay(std::chrono::milliseconds least, std::chrono::milliseconds most, uint32_t seed)
        : least_(least.count()), most_(most.count()), random_(seed) {
        front_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any = Address(0);
        bind(front_, reinterpret_cast<sockaddr*>(&any), sizeof any);
        socklen_t size = sizeof any;
        getsockname(front_, reinterpret_cast<sockaddr*>(&any), &size);
        port_ = ntohs(any.sin_port);
    }
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;
    ~LossyRelay() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(front_);
        for (auto& [key, back] : backs_) close(back.socket);
    }

    /// The port the clients send to.
    uint16_t Port() const { return port_; }
    /// Starts relaying toward the target port, once something listens there.
    void Start(uint16_t target) {
        target_ = Address(target);
        thread_ = std::thread([this] { Run(); });
    }
    /// From now on drops this share of the datagrams, in percent; 100 silences the link.
    void SetLoss(int percent) { lossPercent_ = percent; }
    int Dropped() const { return dropped_; }
    int Passed() const { return passed_; }

private:
    struct Back {
        int socket;
        sockaddr_in client;
    };
    struct Held {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
        bool operator>(const Held& other) const { return due > other.due; }
    };

    static sockaddr_in Address(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    void Hold(int socket, const sockaddr_in& to, const uint8_t* bytes, ssize_t size) {
        if (std::uniform_int_distribution(0, 99)(random_) < lossPercent_) {
            ++dropped_;
            return;
        }
        ++passed_;
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution(least_, most_)(random_));
        held_.push({Clock::now() + delay, socket, to, std::vector<uint8_t>(bytes, bytes + size)});
    }

    void Run() {
        std::vector<uint8_t> buffer(65536);
        while (!stop_) {
            std::vector<pollfd> fds{{front_, POLLIN, 0}};
            for (auto& [key, back] : backs_) fds.push_back({back.socket, POLLIN, 0});
            poll(fds.data(), fds.size(), 1);
            sockaddr_in from{};
            socklen_t size = sizeof from;
            for (ssize_t n; (n = recvfrom(front_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &size)) > 0;
                 size = sizeof from) {
                const uint64_t key = (uint64_t{from.sin_addr.s_addr} << 16) | from.sin_port;
                auto it = backs_.find(key);
                if (it == backs_.end()) {
                    const int back = socket(AF_INET, SOCK_DGRAM, 0);
                    sockaddr_in any = Address(0);
                    bind(back, reinterpret_cast<sockaddr*>(&any), sizeof any);
                    it = backs_.emplace(key, Back{back, from}).first;
                }
                Hold(it->second.socket, target_, buffer.data(), n);
            }
            for (auto& [key, back] : backs_)
                for (ssize_t n; (n = recv(back.socket, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0;)
                    Hold(front_, back.client, buffer.data(), n);
            while (!held_.empty() && held_.top().due <= Clock::now()) {
                const Held& h = held_.top();
                sendto(h.socket, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to),
                       sizeof h.to);
                held_.pop();
            }
        }
    }

    int64_t least_, most_;
    sockaddr_in target_{};
    int front_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> lossPercent_{10};
    std::atomic<int> dropped_{0}, passed_{0};
    std::mt19937 random_;
    std::map<uint64_t, Back> backs_;
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held_;
    std::thread thread_;
};

}  // namespace vantrel::test
