/*
 * Runs a TCP connection on two worker threads and hands its messages to the main thread.
 * ConnectSocket gives both threads the same LiveConnection, and each one a queue. Receive opens
 * the socket and fills the response queue, which Update empties on the main thread; Transmit waits
 * for the connection to come up, then drains the request queue. Either loop ends on a stop
 * request, a cleared isConnected or a socket failure, and goes through End.
 */
#include "online/CoreSocket.h"

#include "online/ServerResponseHandler.h"
#include "wire/LiveFrameReader.h"
#include "wire/ZuResponse.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <array>
#include <chrono>
#include <exception>

CoreSocket::~CoreSocket() { stopThreads(); }

void CoreSocket::Awake() {
    instance = this;
    engine().DontDestroyOnLoad(element());
}

void CoreSocket::OnApplicationPause(bool paused) { isPaused = paused; }

void CoreSocket::OnApplicationQuit() { DisconnectSocket(); }

// The comparison keeps a component that is destroyed late from clearing a newer one's
// registration.
void CoreSocket::OnDestroy() {
    DisconnectSocket();
    if (instance == this) instance = nullptr;
}

void CoreSocket::ConnectSocket() {
    if (connection_ && (isConnected || isConnecting)) return;
    // A connection that ended by itself leaves finished but still joinable threads behind, and
    // assigning to a joinable std::thread terminates the program.
    stopThreads();
    serverResponseQueue = std::make_shared<MessageQueue>();
    clientRequestQueue = std::make_shared<MessageQueue>();
    isConnected = false;
    isConnecting = true; // from now, so a second call in the same frame is refused too
    connection_ = std::make_shared<LiveConnection>();
    thrd_sok_recv = std::thread(&CoreSocket::Receive, connection_, remoteIP, portNumber, std::shared_ptr<MessageQueue>(serverResponseQueue));
    thrd_sok_send = std::thread(&CoreSocket::Transmit, connection_, std::shared_ptr<MessageQueue>(clientRequestQueue));
}

void CoreSocket::DisconnectSocket() {
    if (connection_ && isConnected) engine::Log::Info("live server: disconnected");
    // Joining comes before the flags are cleared, since Receive could still set them to true until
    // it has returned.
    stopThreads();
    isConnected = false;
    isConnecting = false;
}

// The stop request precedes Close so that End sees a deliberate stop and raises no event. Must not
// run on either worker, because a thread cannot join itself.
void CoreSocket::stopThreads() {
    if (connection_) {
        connection_->RequestStop();
        connection_->Close();
    }
    if (thrd_sok_recv.joinable()) thrd_sok_recv.join();
    if (thrd_sok_send.joinable()) thrd_sok_send.join();
    connection_.reset(); // the socket's descriptor goes with the last holder
}

void CoreSocket::SendText(std::string json) {
    if (std::shared_ptr<MessageQueue> queue = clientRequestQueue) queue->Enqueue(std::move(json));
}

void CoreSocket::Update() {
    for (auto& message : serverResponseQueue->TakeAll()) {
        ZuResponse::ZuServerBaseResponse base;
        if (const auto read = wire::FromJson(message, base); !read) {
            engine::Log::Error("live server message not readable (" + read.error() + "): " + message.substr(0, 200));
            continue;
        }
        if (!base.type.empty()) ServerResponseHandler::DeserializeAndBroadcastResponse(message, base.type);
    }
}

// An exception that leaves a thread's function terminates the program, so whatever a handler
// throws is logged here.
void CoreSocket::Raise(const std::function<void()>& event) {
    if (!event) return;
    try {
        event();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("live server connection event failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("live server connection event failed");
    }
}

void CoreSocket::End(LiveConnection& connection) {
    // Both threads can get here for one connection; the result of Close decides which of them
    // raises the event.
    const bool closedHere = connection.Close();
    connection.SetState(LiveConnection::State::Over);
    if (connection.stopRequested()) return; // a deliberate disconnect has set the flags itself
    isConnected = false;
    isConnecting = false;
    if (closedHere) Raise(OnConnectionDestroyed);
}

void CoreSocket::Receive(std::shared_ptr<LiveConnection> connection, std::string ip, int port,
                         std::shared_ptr<MessageQueue> responses) {
    std::string error;
    auto socket = platform::TcpSocket::Connect(ip, port, [&] {
        isConnecting = true;
        return !connection->stopRequested();
    }, error);
    if (!socket.valid() || !connection->SetSocket(std::move(socket))) {
        if (!connection->stopRequested()) {
            engine::Log::Warning("live server: " + error);
            isConnected = false;
            isConnecting = false;
        }
        connection->Close();
        // Releases Transmit from its wait; seeing a state other than Up, it returns without
        // calling End.
        connection->SetState(LiveConnection::State::Over);
        return;
    }

    isConnecting = false;
    isConnected = true;
    // Raised before the state becomes Up, so Transmit sends nothing until the handler has
    // returned.
    Raise(OnConnectionEstablished);
    connection->SetState(LiveConnection::State::Up);

    wire::LiveFrameReader reader;
    std::array<char, wire::LiveFrameReader::BlockSize> block;
    while (isConnected && !connection->stopRequested()) {
        const auto got = connection->socket().Receive(block);
        if (got <= 0) break; // closed by the server, a failed read, or our own shutdown
        if (!reader.Add(std::string_view(block.data(), static_cast<std::size_t>(got)))) {
            engine::Log::Error("live server: a message grew past 1 MiB without \"<EOF>\"; closing the connection");
            break;
        }
        // Taken out even while paused, so these messages are discarded instead of turning up after
        // the pause.
        auto messages = reader.TakeMessages();
        if (isPaused) continue;
        for (auto& message : messages) responses->Enqueue(std::move(message));
    }
    End(*connection);
}

void CoreSocket::Transmit(std::shared_ptr<LiveConnection> connection, std::shared_ptr<MessageQueue> requests) {
    if (connection->WaitWhileConnecting() != LiveConnection::State::Up) return;
    while (isConnected && !connection->stopRequested()) {
        auto message = requests->TryDequeue();
        if (!message) {
            connection->Nap(std::chrono::milliseconds(25));
            continue;
        }
        // The text has already left the queue, so one whose sending fails is not sent again.
        if (!connection->socket().SendAll(wire::LiveFrame(*message))) break;
    }
    End(*connection);
}

