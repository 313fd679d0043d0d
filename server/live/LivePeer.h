#pragma once
// A small live-server peer for tests and operators: it listens on a loopback port, greets each
// connection with a PlayerConnected, answers every "ECHO" with an Echo carrying the same MSG, and
// ignores the rest. Its answers carry "type" beside "TYPE" with the same value, because the game
// dispatches on "type". Each connection has its own thread.
#include "wire/JsonRecord.h"
#include "platform/TcpSocket.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace live {

class LivePeer {
public:
    static constexpr const char* PlayerConnectedType = "PLAYER_CONNECTED";
    static constexpr const char* EchoType = "ECHO";

    LivePeer() = default;
    ~LivePeer();
    LivePeer(const LivePeer&) = delete;
    LivePeer& operator=(const LivePeer&) = delete;

    // Listens on host:port (port 0: a free one) and serves until Stop. False, with the reason in
    // error, when the port cannot be had. host must be a loopback address.
    bool Start(int port, std::string& error, const std::string& host = "127.0.0.1");
    void Stop();                                      // closes every connection and joins every thread
    int port() const { return port_; }                // the port it listens on, once started

    std::size_t connectionsAccepted() const { return accepted_; }
    std::size_t connectionsOpen() const { return open_; }
    static constexpr std::size_t MaxKept = 1000;
    std::vector<std::string> received() const;        // the last MaxKept messages read, oldest first

    // The JSON text of an answer record with "type" set beside its "TYPE".
    template <class Record>
    static std::string Answer(const Record& record) {
        const wire::Json json = wire::ToJsonValue(record);
        wire::Json answer = wire::Json::object();
        for (auto it = json.begin(); it != json.end(); ++it) {
            answer[it.key()] = it.value();
            if (it.key() == "TYPE") answer["type"] = it.value();
        }
        return wire::ToJson(answer);
    }

private:
    struct Client;
    void acceptLoop();
    void pruneFinished();
    void serve(std::shared_ptr<Client> client);
    void handle(Client& client, const std::string& message);

    platform::TcpSocket listener_;
    std::thread acceptThread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;

    mutable std::mutex mutex_;                        // guards clients_ and received_
    std::vector<std::shared_ptr<Client>> clients_;
    std::vector<std::string> received_;
    std::atomic<std::size_t> accepted_{0}, open_{0};
};

} // namespace live
