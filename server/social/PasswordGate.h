#pragma once
// How many password hashes run at once. Each costs tens of MiB (PasswordCost), so parallel
// logins would otherwise take as much memory as there are request threads. A few more wait,
// each for a short while; the rest are turned away at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace server {

class PasswordGate {
public:
    static constexpr std::size_t defaultRunning = 4;

    // At most `running` at once (at least 1); up to four times as many wait, none longer than
    // `longestWait`.
    explicit PasswordGate(std::size_t running = defaultRunning, std::chrono::milliseconds longestWait = std::chrono::seconds(3));

    // Holds one of the places while it lives.
    class Slot {
    public:
        explicit Slot(PasswordGate& gate) : gate_(&gate) {}
        Slot(Slot&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
        Slot& operator=(Slot&&) = delete;
        ~Slot();

    private:
        PasswordGate* gate_;
    };

    // A place, or nullopt when the queue is full or the wait ran out.
    std::optional<Slot> Enter();

    std::size_t running() const { return running_; }

private:
    const std::size_t running_;
    const std::size_t waitingAtMost_;
    const std::chrono::milliseconds longestWait_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t busy_ = 0;
    std::size_t waiting_ = 0;
};

} // namespace server
