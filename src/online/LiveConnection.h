#pragma once
// What the live client's two worker threads of one connection share: the socket, whether it
// came up, and who closed it. Closing is one atomic step, so exactly one thread reports the end.
#include "platform/TcpSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class LiveConnection {
public:
    enum class State { Connecting, Up, Over };

    bool SetSocket(platform::TcpSocket socket);  // receiving thread, before Up; false when closed meanwhile
    const platform::TcpSocket& socket() const { return socket_; } // set once, then only read

    void SetState(State state);                  // wakes the threads waiting for it
    State WaitWhileConnecting();                 // the sending thread waits for Up or Over
    void Nap(std::chrono::milliseconds time);    // sleeps, cut short by RequestStop

    bool Close();                                // shuts the socket down; true only for the first caller
    void RequestStop();                          // a deliberate disconnect: no event, threads end soon
    bool stopRequested() const { return stop_.load(); }

private:
    platform::TcpSocket socket_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Connecting;
    std::atomic<bool> stop_{false};
    bool closed_ = false;
};
