#pragma once
// The client of the live game server: one TCP connection carrying JSON messages, each followed
// by "<EOF>". A receiving thread connects and queues what arrives; a sending thread drains what
// Send queued; every frame the main thread hands each waiting message to the handlers that
// ServerResponseHandler keeps for its "type". Made by the start-up scene and kept across scene
// loads; nothing in the game connects it (`brindle --live` does, for operators).
#include "online/LiveConnection.h"
#include "online/MessageQueue.h"
#include "wire/JsonRecord.h"
#include "platform/engine/Component.h"
#include "state/ClassWide.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class CoreSocket : public engine::Component {
public:
    static inline state::ClassWide<CoreSocket*> instance = nullptr;

    static inline state::ClassWide<std::atomic<bool>> isConnecting{false}; // an attempt is under way
    static inline state::ClassWide<std::atomic<bool>> isConnected{false};  // the connection is up
    static inline state::ClassWide<std::atomic<bool>> isPaused{false};     // the application is paused: arrivals are dropped

    // Raised on a worker thread: they must not touch main-thread state. Set them before connecting.
    static inline state::ClassWide<std::function<void()>> OnConnectionEstablished;
    static inline state::ClassWide<std::function<void()>> OnConnectionDestroyed;

    // Scene data
    std::string remoteIP = "127.0.0.1"; // numeric IPv4 or IPv6
    std::int32_t portNumber = 11000;

    // Outgoing texts, absent until the first ConnectSocket; incoming ones, new on every connect.
    static inline state::ClassWide<std::shared_ptr<MessageQueue>> clientRequestQueue;
    static inline state::ClassWide<std::shared_ptr<MessageQueue>> serverResponseQueue{state::Fresh, [] { return std::make_shared<MessageQueue>(); }};

    std::thread thrd_sok_recv;
    std::thread thrd_sok_send;

    CoreSocket() = default;
    ~CoreSocket() override;

    void Awake() override;
    void Update() override;                       // dispatches every waiting message
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ConnectSocket();     // refused while connected or connecting
    void DisconnectSocket();  // stops both threads and closes the socket; raises nothing

    // Queues the record's JSON text; nothing before the first ConnectSocket. Never blocks.
    template <class Record>
    static void Send(const Record& jsonObj) { SendText(wire::ToJson(jsonObj)); }
    static void SendText(std::string json);

private:
    static void Receive(std::shared_ptr<LiveConnection> connection, std::string ip, int port,
                        std::shared_ptr<MessageQueue> responses);
    static void Transmit(std::shared_ptr<LiveConnection> connection, std::shared_ptr<MessageQueue> requests);
    static void End(LiveConnection& connection); // after a failure on either thread
    static void Raise(const std::function<void()>& event);

    void stopThreads();

    std::shared_ptr<LiveConnection> connection_;
};
